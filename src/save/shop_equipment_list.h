#pragma once

class RQEquipment;

// What the shop-list writer and reader need of one of the shop's equipment list widgets and its
// cells (RQListWidget with RQEquipListItem cells). The shop implements it over its widgets.
class ShopEquipmentList {
public:
    virtual ~ShopEquipmentList() = default;
    virtual int size() const = 0;
    // The piece of cell i (0 <= i < size()); null for a cell without one.
    virtual RQEquipment* pieceAt(int i) const = 0;
    // Appends a cell for the piece in the mode (2 priced in gold, 3 in diamonds), marked sold when
    // asked; the cell retains the piece.
    virtual void addPiece(RQEquipment* piece, int mode, bool sold) = 0;
};
