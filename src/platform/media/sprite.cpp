/*
 * Changes a sprite's picture and takes the art's size; art not in the catalogue keeps the old
 * size.
 */
#include "platform/media/sprite.h"

#include "platform/media/art_catalog.h"

namespace mg {

void Sprite::setSprite(const std::string& spriteName) {
    name = spriteName;
    if (hasDrawSize) return;
    if (auto s = ArtCatalog::instance().size(collection, name)) {
        width = s->w;
        height = s->h;
    }
}

} // namespace mg
