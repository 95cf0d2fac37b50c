// Finds the audio module beside the program, never through the environment or the working
// directory.
#include "platform/audio_output.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

#ifndef VELLUMIO_AUDIO_MODULE_DIR
#define VELLUMIO_AUDIO_MODULE_DIR "../lib/vellumio"
#endif

namespace vellumio {

std::unique_ptr<AudioOutput> loadAudioOutput(const QString& path) {
    if (!QFileInfo::exists(path)) {
        return nullptr;
    }
    // Never unloaded: its sound thread may outlive the output at exit, and the sound libraries it
    // brings stay loaded in any case.
    QLibrary library(path);
    auto create = reinterpret_cast<AudioOutputFactory>(library.resolve(kAudioOutputFactory));
    return create ? std::unique_ptr<AudioOutput>(create()) : nullptr;
}

std::unique_ptr<AudioOutput> loadAudioOutput() {
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("libvellumio-audio.so");
    for (const QString& dir :
         {programDir + QLatin1Char('/') + QStringLiteral(VELLUMIO_AUDIO_MODULE_DIR), programDir}) {
        if (auto output = loadAudioOutput(dir + QLatin1Char('/') + name)) {
            return output;
        }
    }
    return nullptr;
}

}  // namespace vellumio
