#pragma once
// Reads clip files and keeps each one once loaded.
//
// A clip file (content/anims/<name>.json):
//   {"name": "Walk", "length": 1.0, "wrap": "once"|"loop"|"pingpong"|"clamp",
//    "tracks": [{"path": "LegL", "property": "position"|"rotation"|"scale",
//                "keys": [[t, x, y, z], ...]}],
//    "events": [{"time": 0.5, "op": "Step", "arg": 1}]}
// Rotation keys are Euler degrees (pitch, yaw, roll). "wrap" defaults to
// "once", "path" to "" (the animated object), "events" to none.
#include <string>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/anim/data_keys.h"
#include "platform/engine/data.h"
#include "platform/engine/scene.h"

namespace fo {

// Reads a clip from `v`; nullptr when anything is wrong, after reporting
// every fault with the place it was found.
ClipPtr parseClip(const DataView& v, const anim_detail::ErrorFn& error);

// The clip file `name` under `contentDir`/anims, read on first use and kept
// (a failure too, so it is reported the same way each time). `name` is a
// plain word: letters, digits, '_' and '-'. nullptr on failure, with the
// faults in `errors`.
// "model:animation" names the animation of a model file instead
// (content/models/<model>.glb), a skeletal clip on the rig's objects.
ClipPtr loadClipFile(const std::string& contentDir, const std::string& name,
                     std::vector<LoadError>& errors);

// One clip of several played together: the first one's name and wrap, the
// longest one's length, every track and event of them all. A gun's own
// transform clip and its model's moving parts join this way, so one
// request plays both at one speed. Empty `parts` gives nullptr.
ClipPtr joinClips(const std::vector<ClipPtr>& parts);

// The animation `animation` of model `model` as a clip whose tracks move
// the children named as the model's nodes; wrap from the file's "wrap"
// (loop when it says none). nullptr, with the reasons, when either is missing.
ClipPtr loadModelClip(const std::string& contentDir, const std::string& model, const std::string& animation,
                      std::vector<LoadError>& errors);

}  // namespace fo
