// The sound cues, played through the host: at once, or waiting until the sound has ended.
#include "game/view.h"

namespace vellumio {

void CVellumioView::PlaySoundCue(int cue) {
    m_host.playSound(cue, false);
}

void CVellumioView::PlaySoundCueAndWait(int cue) {
    m_host.playSound(cue, true);
}

}  // namespace vellumio
