// The sound cues, played through the host: at once, or waiting until the sound has ended.
#include "game/view.h"

namespace vellumio {

void CVellumioView::PlaySoundCue(SoundCue cue) {
    m_host.playSound(cue, false);
}

void CVellumioView::PlaySoundCueAndWait(SoundCue cue) {
    m_host.playSound(cue, true);
}

}  // namespace vellumio
