/*
 * Sets up one clip's playback state, with a length normalizedTime can divide by when there is no
 * clip.
 */
#include "platform/anim/clip_state.h"

namespace fo {

ClipState::ClipState(std::string name, ClipPtr clip, WrapMode wrapMode)
    : wrap(wrapMode), name_(std::move(name)), clip_(std::move(clip)) {}

float ClipState::length() const { return clip_ ? clip_->length : 1.0f; }

}  // namespace fo
