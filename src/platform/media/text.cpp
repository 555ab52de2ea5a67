/*
 * Gives the literal when the key is empty, else the key's translation.
 */
#include "platform/media/text.h"

#include "platform/i18n/texts.h"

namespace mg {

const std::string& Text::shown(const Texts* texts) const {
    if (key.empty()) return literal;
    return texts ? texts->get(key) : key;
}

} // namespace mg
