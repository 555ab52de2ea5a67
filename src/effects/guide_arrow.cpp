#include "effects/guide_arrow.h"

#include "effects/down_arrow_effect.h"
#include "effects/left_arrow_effect.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {
namespace {
void setAlpha(mg::SceneObject& arrow, float alpha) {
    if (mg::Sprite* s = arrow.sprite()) s->setAlpha(alpha);
}
} // namespace

void GuideArrow::pointDown(mg::Engine& engine, float pX, float pY) {
    mg::SceneObject* arrow = engine.find("Arrow");
    if (!arrow) return;
    setAlpha(*arrow, 0);
    engine.tweens().stop(*arrow);
    // get() skips effects already marked for removal, so a second call in the same
    // frame removes the effect the first one added and no more.
    if (auto* down = arrow->get<DownArrowEffect>()) arrow->removeBehaviour(down);
    if (auto* left = arrow->get<LeftArrowEffect>()) arrow->removeBehaviour(left);
    arrow->setPosition({pX, pY, 0});
    arrow->add<DownArrowEffect>();
    setAlpha(*arrow, 1);
}

void GuideArrow::hide(mg::Engine& engine) {
    if (mg::SceneObject* arrow = engine.find("Arrow")) setAlpha(*arrow, 0);
}

} // namespace game
