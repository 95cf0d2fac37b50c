// Finds the game's cues in a recording of a sink's monitor (raw signed 16-bit mono at the cues'
// own rate): prints how many times each cue's samples occur whole and unchanged.
//   cue_finder RECORDING [CUE...]
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/sound_player.h"

namespace {

// The cue's samples as the server hands them on at the same rate: 8-bit ones widened exactly.
std::vector<qint16> samples(const vellumio::WaveData& wave) {
    std::vector<qint16> out;
    const QByteArray& pcm = wave.pcm;
    if (wave.bitsPerSample == 8) {
        for (char c : pcm) {
            out.push_back(qint16((int(quint8(c)) - 128) * 256));
        }
    } else {
        out.resize(size_t(pcm.size()) / 2);
        std::memcpy(out.data(), pcm.constData(), out.size() * 2);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cue_finder RECORDING [CUE...]\n");
        return 2;
    }
    QFile recordingFile(QString::fromLocal8Bit(argv[1]));
    if (!recordingFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const QByteArray raw = recordingFile.readAll();
    std::vector<qint16> recording(size_t(raw.size()) / 2);
    std::memcpy(recording.data(), raw.constData(), recording.size() * 2);
    for (int i = 2; i < argc; ++i) {
        QFile cueFile(QStringLiteral(":/sounds/%1.wav").arg(QString::fromLocal8Bit(argv[i])));
        if (!cueFile.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "no cue %s\n", argv[i]);
            return 2;
        }
        const std::vector<qint16> cue = samples(vellumio::parseWave(cueFile.readAll()));
        int whole = 0;
        for (size_t at = 0; !cue.empty() && at + cue.size() <= recording.size();) {
            if (std::equal(cue.begin(), cue.end(), recording.begin() + long(at))) {
                ++whole;
                at += cue.size();
            } else {
                ++at;
            }
        }
        std::printf("%s %d\n", argv[i], whole);
    }
    return 0;
}
