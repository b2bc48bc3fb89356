/*
 * Makes a finished panel respond to touches by collecting the areas of its buttons in the order
 * they are to be searched. The panel must already be the box's child 1, because every path starts
 * there. The list belongs to the caller, which later matches touches against it by the tags 0, 1
 * and 2.
 */
#include "src/widgets/dialog_setup.h"

#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/configuration.h"
#include "src/core/game_tools_sound.h"
#include "src/core/utility_nodes.h"
#include "src/widgets/widget_seams.h"

namespace widgets {

namespace {

constexpr char kTeachHandImage[] = "UIImages/teachImages/teach_hand.png";
constexpr char kTeachHandScript[] = "UI/teachScript/cast/teach_enter_cast_7.plist";

// The pointing hand of the tutorial, on the button's centre.
void addTeachHand(engine::Node* button) {
    auto* sprite = dynamic_cast<engine::Sprite*>(button);
    // Without a button sprite or a hand picture the dialog simply goes without the hand.
    if (!sprite) return;
    engine::Sprite* hand = engine::Sprite::create(kTeachHandImage);
    if (!hand) return;
    widgetSeams().readSpriteActionFile(kTeachHandScript, hand, "image_hand");
    const engine::Size size = sprite->getContentSizeInPixels();
    hand->setPositionInPixels({size.width / 2 * sprite->getScaleX(), size.height / 2 * sprite->getScaleY()});
    sprite->addChild(hand);
}

}  // namespace

void setUpDialog(engine::Layer* box, std::vector<TouchArea>& areas, int buttonMode, bool closeMark, int tag,
                 const std::function<void()>& addOwnAreas) {
    if (buttonMode == 0) {
        addTouchAreaForPath(areas, box, "1,1", 0);
        // Read once, while the box is being built: a tutorial that ends later does not make this
        // box's cancel button respond.
        if (isTeachStatus) {
            addTeachHand(Utility::getNodeByTag(box, "1,1", 0));
        } else {
            addTouchAreaForPath(areas, box, "1,2", 1);
        }
    } else if (buttonMode == 1) {
        addTouchAreaForPath(areas, box, "1,1", 0);
    }
    if (addOwnAreas) addOwnAreas();
    if (closeMark) {
        addTouchAreaForPath(areas, box, "1,3", 2);
    }
    if (buttonMode == 1) {
        GameTools::playSysSoundEffect("condition_no_reach.mp3");
    }
    // Comes last so that the overlay receives the complete list, including the box's own areas and
    // the close mark.
    showTouchAreas(box, areas);
    box->setTag(tag);
}

}  // namespace widgets
