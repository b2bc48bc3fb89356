// The game data's view of the shop's two equipment lists (ShopEquipmentList over the widgets).
#include "src/model/equipment.h"
#include "src/save/shop_equipment_list.h"
#include "src/screens/town/map_shop_layer.h"
#include "src/widgets/equip_list_item.h"
#include "src/widgets/list_widget.h"

namespace {

// Holds only the list's number and asks the shop for the widget on each call. The view can
// therefore outlive a widget, and a missing one reads as an empty list.
class ShopListView : public ShopEquipmentList {
public:
    explicit ShopListView(int list) : list_(list) {}
    int size() const override {
        RQListWidget* widget = MapShopLayer::getWidget(list_);
        return widget ? widget->getListSize() : 0;
    }
    RQEquipment* pieceAt(int i) const override {
        RQListWidget* widget = MapShopLayer::getWidget(list_);
        // An index outside the list gives null, as does a cell that is not an equipment item.
        if (!widget || i < 0 || i >= widget->getListSize()) return nullptr;
        auto* cell = dynamic_cast<RQEquipListItem*>(widget->getListItem(i));
        return cell ? cell->getEquipment() : nullptr;
    }
    void addPiece(RQEquipment* piece, int mode, bool sold) override {
        RQListWidget* widget = MapShopLayer::getWidget(list_);
        if (!widget || !piece) return;
        auto* cell = new RQEquipListItem(piece, mode, 0, 0, 0, 0);
        widget->addItem(cell);
        // The sold mark goes on after the cell has joined the list.
        if (sold) cell->setItemSold();
    }

private:
    int list_;
};

}  // namespace

// The views are static, so the returned pointer is not the caller's to delete. Number 1 is the
// first list; other numbers mean the second.
ShopEquipmentList* MapShopLayer::shopEquipmentList(int list) {
    static ShopListView plain(1);
    static ShopListView suits(2);
    ShopListView* view = list == 1 ? &plain : &suits;
    // Null tells the caller that this list has no widget at the moment.
    return getWidget(list == 1 ? 1 : 2) ? view : nullptr;
}
