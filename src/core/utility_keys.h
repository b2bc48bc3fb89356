#pragma once

// Utility: the member names of the JSON display-node descriptions, shared by their readers.

namespace Utility {

inline constexpr const char sTagArrayName[] = "tagArray";
inline constexpr const char sTagName[] = "tag";
inline constexpr const char sMode[] = "mode";
inline constexpr const char sMode_new[] = "new";
inline constexpr const char sMode_replace[] = "replace";
inline constexpr const char sMode_adjoin[] = "adjoin";
inline constexpr const char sZOrder[] = "z";
inline constexpr const char sPos[] = "pos";
inline constexpr const char sAnchor[] = "anchorPoint";
inline constexpr const char sKeyText[] = "text";
inline constexpr const char sKeyWord[] = "word";
inline constexpr const char sKeyWordFile[] = "wordFile";
inline constexpr const char sFontSize[] = "fontSize";
inline constexpr const char sFontName[] = "fontName";
inline constexpr const char sFontAlignment[] = "alignment";
inline constexpr const char sFontAlignment_center[] = "center";
inline constexpr const char sFontAlignment_left[] = "left";
inline constexpr const char sFontAlignment_right[] = "right";
inline constexpr const char sFontSystemColor[] = "fontSystemColor";
inline constexpr const char sFontColor[] = "fontColor";
inline constexpr const char sFontDimensions[] = "dimensions";
// The member of a row description that names its elements, in display order.
inline constexpr const char sKeySeqList[] = "SeqList";
// A descriptions object whose one member "null" is the placeholder of an empty sprite slot.
inline constexpr const char sNULLObjectStr[] = R"({"null" : {"mode" : "adjoin"}})";

}  // namespace Utility
