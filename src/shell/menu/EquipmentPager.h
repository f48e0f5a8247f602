#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Tween.h"
#include "platform/UiNode.h"
#include "progress/EquipmentData.h"

namespace Vostrel {

class EquipmentTool;

// A grid of item pictures, a page at a time, with the page arrows and "2/3" under it. Picture
// i always shows owned record i (the pictures are made on demand and kept), so a tap tells its
// record by its index; the order of the grid is given as a list of record indexes. Used by the
// equipment pane and the merge window.
class EquipmentPager : public UINode {
public:
    static constexpr int kColumns = 5;
    static constexpr int kRows = 3;
    static constexpr int kPerPage = kColumns * kRows;
    static constexpr float kCell = 130.0f;
    static constexpr float kToolScale = 0.6f;
    static constexpr float kSlideSeconds = 0.5f;

    explicit EquipmentPager(std::string name = "EquipmentPager");

    // Called with the record index when a picture is pressed.
    std::function<void(int)> OnClick;

    // Shows the records of `order` (indexes into `records`) on the current page; the page is
    // kept where possible. `decorate` sets up each shown picture after it shows its record.
    void Show(const std::vector<EquipmentData>& records, const std::vector<int>& order,
              const std::function<void(EquipmentTool&, int)>& decorate);
    void HideAll();

    void Button_PageLeft();
    void Button_PageRight();

    int Page() const { return page_; }
    int PageCount() const;
    // The picture of record `index`, or null when it was never shown.
    EquipmentTool* Tool(int index) const;
    // Where the picture of a record sits on its page (for the merge's flying copies).
    Vector2 CellPosition(int slotOnPage) const;
    const std::vector<int>& Order() const { return order_; }

private:
    void Lay();
    EquipmentTool& ToolFor(int index);

    std::vector<EquipmentTool*> tools_;
    std::vector<Tween> slides_;  // by record index
    int shownPage_ = -1;
    std::vector<int> order_;
    std::vector<EquipmentData> records_;
    std::function<void(EquipmentTool&, int)> decorate_;
    int page_ = 0;
    UINode* cells_ = nullptr;
    UINode* left_ = nullptr;
    UINode* right_ = nullptr;
    UINode* pageTex_ = nullptr;
};

}  // namespace Vostrel
