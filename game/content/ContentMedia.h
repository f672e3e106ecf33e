#pragma once
// Media kinds content refers to. Sprites belong to the interface layer, which registers their
// loader with the media library; content only needs the name of the type.
#include "engine/assets/Media.h"
#include "engine/audio/AudioClip.h"

namespace tw::engine {
class Sprite;
}

namespace tw {

using SpriteMedia = engine::Media<engine::Sprite>;
using AudioClipMedia = engine::Media<engine::AudioClip>;

}  // namespace tw
