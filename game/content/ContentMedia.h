#pragma once
// Media kinds content refers to: icons are textures, sounds are clips, both named by their path
// under data/media.
#include "engine/assets/Media.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"

namespace tw {

using SpriteMedia = engine::Media<engine::Texture>;
using AudioClipMedia = engine::Media<engine::AudioClip>;

}  // namespace tw
