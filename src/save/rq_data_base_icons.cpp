// The equipment icon with its cover frame.
#include "engine/scene/sprite.h"
#include "src/save/rq_data_base.h"
#include "src/core/links/presentation_links.h"

namespace {

// A suit piece is framed orange whatever its quality.
const char* coverOf(int suitId, int quality) {
    // A suit id of -1 means no suit. The test comes before the quality, so a suit piece of quality
    // 2 is orange, not green.
    if (suitId != -1) return "equipCoverOrange.png";
    switch (quality) {
        case 2: return "equipCoverGreen.png";
        case 3: return "equipCoverBlue.png";
        case 4: return "equipCoverViolet.png";
        default: return nullptr;
    }
}

}  // namespace

// Returns null only when the icon image can't be created. A quality outside 2 to 4 without a suit,
// or a missing frame image, gives the bare icon, and the flash runs on it all the same.
engine::Sprite* RQDataBase::getEquIconSprite(const std::string& imagePath, int suitId, int quality, bool flash) {
    engine::Sprite* icon = engine::Sprite::create(imagePath);
    if (!icon) return nullptr;
    if (const char* cover = coverOf(suitId, quality)) {
        if (engine::Sprite* frame = engine::Sprite::create(std::string("UIImages/") + cover)) {
            frame->setPositionInPixels(engine::Point{32, 32});
            icon->addChild(frame);
        }
    }
    if (flash) presentationLinks().runAnimationFile("skill/fangkuang/fkA.act", icon);
    return icon;
}
