#pragma once

#include <string>

#include "engine/base/ref.h"
#include "engine/resources/sprite_frame.h"
#include "engine/resources/texture.h"
#include "engine/scene/colorable.h"
#include "engine/scene/node.h"

namespace engine {

// A picture: a rectangle of a texture (its texture rectangle, in points), tinted by its colour.
// A sprite without a texture draws a solid rectangle of its colour, as large as its texture
// rectangle; an empty sprite (rectangle of size 0) is a plain container. Anchor at the centre.
class Sprite : public Node, public Colorable, public Flippable, public FrameDisplay {
public:
    static Sprite* create();  // no texture
    // Null (and a log line) when the image cannot be loaded. Images go through the texture cache.
    static Sprite* create(const std::string& imageFile);
    static Sprite* create(const std::string& imageFile, const Rect& rectInPoints);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rectInPoints);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; null when the name is unknown.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    Colorable* asColorable() override { return this; }
    bool initWithFile(const std::string& imageFile);
    bool initWithFile(const std::string& imageFile, const Rect& rectInPoints);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rectInPoints);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Keeps the texture rectangle; callers that want the whole new picture set it too.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    // Also makes the content size the rectangle's size. Points, origin at the texture's top left.
    void setTextureRect(const Rect& rectInPoints);
    // A trimmed rectangle shown inside a larger untrimmed size, moved by offset (points).
    void setTextureRect(const Rect& rectInPoints, Size untrimmedSize, Point offset);
    const Rect& getTextureRect() const { return textureRect_; }
    // The texture's whole size in points (zero without a texture).
    Size getTextureSize() const;

    // Shows the frame's texture and rectangle; null is ignored.
    void setDisplayFrame(SpriteFrame* frame) override;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // The frame shown now: the one last set while it still matches what the sprite shows, or else
    // a frame made of the current texture and rectangle. Retained by the sprite; null without texture.
    SpriteFrame* getDisplayFrame() const override;
    // A new frame of what the sprite shows now (autoreleased); null without a texture.
    SpriteFrame* displayFrame() const;

    // Nearest-neighbour sampling of the sprite's texture (shared by everything showing it).
    void setAliasTexParameters();
    void setAntiAliasTexParameters();

    void draw(Renderer& renderer, const AffineTransform& nodeToSurface) override;

    Sprite() = default;

protected:
    // Where the texture rectangle lands in the content, in points.
    Rect quadRect() const;

private:
    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    Point offset_;
    mutable RefPtr<SpriteFrame> shownFrame_;
};

}  // namespace engine
