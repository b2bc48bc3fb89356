/*
 * Puts sprites and labels into the scene tree as a JSON description directs. A path of tags in the
 * description leads from the root layer to a reference node, and new nodes become siblings of that
 * node. The setters ask initParams for parent, tag, z-order, position and anchor, remove the
 * earlier node with the same tag, and add the new one. If the reference node or its parent cannot
 * be found, they change nothing in the scene.
 */
#include "src/presentation/dynamic_sprite_wrapper.h"

#include <array>
#include <sstream>

#include "engine/base/log.h"
#include "engine/resources/file_utils.h"
#include "engine/scene/label_ttf.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "src/core/json/reader.h"
#include "src/core/json/writer.h"
#include "src/core/shared_constants.h"
#include "src/core/sprite_files.h"
#include "src/core/utility_keys.h"
#include "src/core/utility_words.h"
#include "src/presentation/file_names.h"

using presentation::truncatedInt;

namespace {

// Descriptions count these colours from 1, so 1 is {241, 200, 58} and 18 is black. Reordering or
// inserting rows would change the colours of existing descriptions.
constexpr std::array<engine::Color3B, 18> kSystemTextColours = {{
    {241, 200, 58}, {76, 191, 244}, {71, 29, 16},   {200, 103, 31},  {236, 228, 171}, {249, 141, 75},
    {211, 176, 109}, {255, 255, 255}, {237, 212, 136}, {255, 210, 153}, {160, 184, 188}, {255, 248, 214},
    {150, 150, 150}, {124, 247, 255}, {255, 162, 0},  {255, 247, 216}, {255, 210, 0},   {0, 0, 0},
}};

// An element of a number array; missing elements and other types read as 0, without changing it.
double numberAt(const json::Array& array, std::size_t index) {
    if (index >= array.size()) return 0;
    const json::UnknownElement& element = array[index];
    return element.is<json::Number>() ? element.as<json::Number>().value() : 0;
}

// Keeps the low eight bits instead of clamping: an int of 256 gives 0, and -1 gives 255.
std::uint8_t colourComponent(double value) { return static_cast<std::uint8_t>(static_cast<unsigned>(truncatedInt(value)) & 0xFFu); }

}  // namespace

// Returns 1 with result filled, or 0 when the file is unreadable or empty or a json::Exception is
// thrown. The assignment to result comes last, so a parse that throws leaves the caller's object
// as it was.
int getParamFromFile(const std::string& fileName, const std::string& key, json::Object& result) {
    auto& files = engine::FileUtils::getInstance();
    const std::optional<std::string> text = files.getFileData(files.fullPathFromRelativePath(fileName));
    if (!text || text->empty()) return 0;
    try {
        json::Object file;
        json::Reader::read(file, *text);
        result = file[key].convertTo<json::Object>();
        return 1;
    } catch (const json::Exception& error) {
        const std::string dropped = std::string("Caught json::Exception: ") + error.what();
        (void)dropped;
        return 0;
    }
}

DynamicSpriteWrapper::DynamicSpriteWrapper(const json::Object& description, engine::Layer* rootLayer, engine::Layer* secondLayer)
    : description_(description), rootLayer_(rootLayer), secondLayer_(secondLayer) {}

DynamicSpriteWrapper::~DynamicSpriteWrapper() = default;

DynamicSpriteWrapper* DynamicSpriteWrapper::createWrapper(json::Object& descriptions, const std::string& name,
                                                          engine::Layer* rootLayer, engine::Layer* secondLayer) {
    auto* wrapper = new DynamicSpriteWrapper(descriptions[name].convertTo<json::Object>(), rootLayer, secondLayer);
    wrapper->setName(name);
    return wrapper;
}

// Null tells the caller that the file or its entry could not be read. createWrapper has no such
// answer: a json::Exception thrown there goes on to its caller.
DynamicSpriteWrapper* DynamicSpriteWrapper::getDynamicSpriteWrapperFromFile(const std::string& fileName, const std::string& key,
                                                                            engine::Layer* rootLayer, engine::Layer* secondLayer) {
    json::Object description;
    if (getParamFromFile(fileName, key, description) == 0) return nullptr;
    auto* wrapper = new DynamicSpriteWrapper(description, rootLayer, secondLayer);
    wrapper->setName(key);
    return wrapper;
}

// --- reading the description -----------------------------------------------------------------------

double DynamicSpriteWrapper::number(const char* key) { return description_[key].convertTo<json::Number>().value(); }

std::string DynamicSpriteWrapper::text(const char* key) { return description_[key].convertTo<json::String>().value(); }

// Gives a reference into the description itself, so writing through it, as setRelNodeTagArray
// does, changes the path that later lookups follow.
json::Array& DynamicSpriteWrapper::array(const char* key) { return description_[key].convertTo<json::Array>(); }

int DynamicSpriteWrapper::getTargetTag() { return truncatedInt(number(Utility::sTagName)); }

// Being const, it reads the tag with as rather than convertTo, leaving the stored value alone. A
// json::Exception on the way gives 0.
int DynamicSpriteWrapper::getTargetSpriteTag() const {
    try {
        return truncatedInt(description_[Utility::sTagName].as<json::Number>().value());
    } catch (const json::Exception&) {
        return 0;
    }
}

void DynamicSpriteWrapper::setTargetTag(int tag) { description_[Utility::sTagName] = tag; }

void DynamicSpriteWrapper::setRelNodeTagArray(const json::Array& tags) { description_[Utility::sTagArrayName] = tags; }

void DynamicSpriteWrapper::setRelNodeTagArray(const std::vector<int>& tags) {
    json::Array& path = array(Utility::sTagArrayName);
    for (std::size_t i = 0; i < tags.size(); ++i) path[i] = tags[i];
}

void DynamicSpriteWrapper::setParamItem(const std::string& key, const json::UnknownElement& value) { description_[key] = value; }

bool DynamicSpriteWrapper::hasText() const { return description_.contains(Utility::sKeyText); }

void DynamicSpriteWrapper::printParamsForDebug() const {
    std::ostringstream scratch;
    json::Writer::write(description_, scratch);
}

// --- finding and placing -------------------------------------------------------------------------

engine::Node* DynamicSpriteWrapper::getRelNode() {
    // An empty path yields the root layer itself. Path [3, 7] goes to the root's child with tag 3,
    // then to that node's child with tag 7; a step that finds no child ends the walk with null.
    engine::Node* node = rootLayer_;
    const json::Array& path = array(Utility::sTagArrayName);
    for (std::size_t i = 0; node && i < path.size(); ++i) node = node->getChildByTag(truncatedInt(numberAt(path, i)));
    return node;
}

// Searches under the reference node's parent, because that is where place and setText add their
// nodes. Null when the reference is not found or nothing has that tag.
engine::Node* DynamicSpriteWrapper::getTargetSprite() {
    engine::Node* reference = getRelNode();
    engine::Node* parent = reference ? reference->getParent() : nullptr;
    return parent ? parent->getChildByTag(getTargetTag()) : nullptr;
}

// Adds up node positions along the path getRelNode follows; scale and rotation do not enter the
// sum. Nodes at (10, 0) and (5, 20) give (15, 20), plus the root layer's own position when
// fromRoot is set. A missing child ends the walk and the sum so far is returned.
engine::Point DynamicSpriteWrapper::getRelNodePositionByTag(bool fromRoot) {
    engine::Point sum = fromRoot && rootLayer_ ? rootLayer_->getPositionInPixels() : engine::Point();
    engine::Node* node = rootLayer_;
    const json::Array& path = array(Utility::sTagArrayName);
    for (std::size_t i = 0; node && i < path.size(); ++i) {
        node = node->getChildByTag(truncatedInt(numberAt(path, i)));
        if (node) sum += node->getPositionInPixels();
    }
    return sum;
}

// Fills the outputs only at the end, so a false result leaves the caller's variables untouched.
// The position is in the coordinates of the reference node's parent, which is also the parent of
// the new node.
bool DynamicSpriteWrapper::initParams(engine::Node*& parent, int& tag, int& zOrder, engine::Point& position, engine::Point& anchor) {
    const int wantedTag = getTargetTag();
    const int wantedZ = truncatedInt(number(Utility::sZOrder));
    const std::string mode = text(Utility::sMode);
    const json::Array& anchorValues = array(Utility::sAnchor);
    engine::Point wantedAnchor(static_cast<float>(numberAt(anchorValues, 0)), static_cast<float>(numberAt(anchorValues, 1)));

    engine::Node* reference = getRelNode();
    // A reference without a parent also fails, such as a root layer not yet in a scene reached by
    // an empty path.
    if (!reference || !reference->getParent()) return false;
    engine::Point at = reference->getPositionInPixels();
    if (description_.contains(Utility::sPos)) {
        const json::Array& offset = array(Utility::sPos);
        at += engine::Point(static_cast<float>(numberAt(offset, 0)), static_cast<float>(numberAt(offset, 1)));
    }
    if (mode == Utility::sMode_replace) {
        // The reference is hidden, not removed, so later calls can still find it and measure from
        // it. The new node takes over its anchor in place of the described one.
        reference->setVisible(false);
        wantedAnchor = reference->getAnchorPoint();
    } else if (mode == Utility::sMode_adjoin) {
        // A reference at x 100 with width 40 and a described offset of 5 puts the new node at x
        // 145.
        at.x += reference->getContentSizeInPixels().width;
    }
    parent = reference->getParent();
    tag = wantedTag;
    zOrder = wantedZ;
    position = at;
    anchor = wantedAnchor;
    return true;
}

void DynamicSpriteWrapper::place(engine::Sprite* node, engine::Point offsetInPixels) {
    engine::Node* parent = nullptr;
    int tag = 0, zOrder = 0;
    engine::Point position, anchor;
    if (!initParams(parent, tag, zOrder, position, anchor)) return;
    // Runs before the null check on node, so a sprite that could not be created still clears the
    // earlier one and leaves the spot empty.
    if (engine::Node* earlier = parent->getChildByTag(tag)) earlier->removeFromParent(true);
    if (!node) return;
    parent->addChild(node, zOrder, tag);
    node->setAnchorPoint(anchor);
    node->setPositionInPixels(position + offsetInPixels);
}

void DynamicSpriteWrapper::setImageByName(const std::string& path) {
    engine::Node* parent = nullptr;
    int tag = 0, zOrder = 0;
    engine::Point position, anchor;
    // Checked before loading, so no sprite is created without a place to go. place calls
    // initParams again, which starts afresh from the reference node's position, so no offset is
    // added twice.
    if (!initParams(parent, tag, zOrder, position, anchor)) return;
    place(engine::Sprite::create(engine::FileUtils::getInstance().fullPathFromRelativePath(path)), {});
}

void DynamicSpriteWrapper::setSprite(const std::string& spriteFile, const std::string& spriteName) {
    engine::log("spriteName = %s", spriteName.c_str());
    engine::Node* parent = nullptr;
    int tag = 0, zOrder = 0;
    engine::Point position, anchor;
    if (!initParams(parent, tag, zOrder, position, anchor)) return;
    place(Utility::spriteWithSpriteFile(spriteFile, spriteName), {});
}

void DynamicSpriteWrapper::setSprite(engine::Sprite* sprite) {
    // The sprite's own position is read before place overwrites it and serves as an offset: (3, 4)
    // with a computed position of (100, 50) ends at (103, 54).
    place(sprite, sprite ? sprite->getPositionInPixels() : engine::Point());
}

void DynamicSpriteWrapper::setText(const std::string& label) {
    engine::Node* parent = nullptr;
    int tag = 0, zOrder = 0;
    engine::Point position, anchor;
    if (!initParams(parent, tag, zOrder, position, anchor)) return;
    const int fontSize = truncatedInt(number(Utility::sFontSize));
    const std::string fontName = text(Utility::sFontName);
    const std::string alignmentName = text(Utility::sFontAlignment);

    // A system colour outside the table counts as not given.
    engine::Color3B colour = engine::colors::black;
    const int systemColour = description_.contains(Utility::sFontSystemColor) ? truncatedInt(number(Utility::sFontSystemColor)) : 0;
    // A system colour in range wins over the explicit RGB one: 1 takes index 0 and 18 takes index
    // 17. With 0 or 19 the explicit colour applies, or black if there is none.
    if (systemColour >= 1 && systemColour <= static_cast<int>(kSystemTextColours.size())) {
        colour = kSystemTextColours[static_cast<std::size_t>(systemColour - 1)];
    } else if (description_.contains(Utility::sFontColor)) {
        const json::Array& rgb = array(Utility::sFontColor);
        colour = {colourComponent(numberAt(rgb, 0)), colourComponent(numberAt(rgb, 1)), colourComponent(numberAt(rgb, 2))};
    }
    float wrapWidth = 0;
    // The width is element 1 of the array, so [30, 200] gives 200; element 0 is not used.
    if (description_.contains(Utility::sFontDimensions)) wrapWidth = static_cast<float>(numberAt(array(Utility::sFontDimensions), 1));

    // The description's values have been read by now, so a json::Exception from them leaves the
    // earlier label in place. If creating the new label fails further down, the earlier one is
    // already gone.
    if (engine::Node* earlier = parent->getChildByTag(tag)) earlier->removeFromParent(true);

    std::string shown = label;
    std::string face = fontName;
    // An empty name, "btn" and "title" stand for the shared fonts; other names reach LabelTTF
    // unchanged. Only "title" lengthens the shown text, by one space.
    if (fontName.empty()) {
        face = sFontNormal;
    } else if (fontName == "btn") {
        face = sFontButton;
    } else if (fontName == "title") {
        face = sFontTitle;
        shown += " ";
    }
    // Alignment names other than the centre and right ones fall back to left.
    engine::TextAlignment alignment = engine::TextAlignment::Left;
    if (alignmentName == Utility::sFontAlignment_center) {
        alignment = engine::TextAlignment::Center;
    } else if (alignmentName == Utility::sFontAlignment_right) {
        alignment = engine::TextAlignment::Right;
    }
    engine::LabelTTF* node = engine::LabelTTF::create(shown, face, static_cast<float>(fontSize), engine::Size(wrapWidth, 0), alignment);
    if (!node) return;
    parent->addChild(node, zOrder, tag);
    node->setAnchorPoint(anchor);
    node->setPositionInPixels(position);
    node->setColor(colour);
}

void DynamicSpriteWrapper::setText() { setText(text(Utility::sKeyText)); }

void DynamicSpriteWrapper::setWord() {
    const std::string wordFile = text(Utility::sKeyWordFile);
    // The description holds a file and a word key instead of the text; the word found is placed
    // and styled by setText like a literal label.
    setText(Utility::getWordWithFile(wordFile, text(Utility::sKeyWord)));
}
