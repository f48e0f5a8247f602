/*
 * Lays out a list of records as pages of 15 pictures. Show copies the records, their order and the
 * decorate callback, and Lay then fills the current page from those copies, so the arrows can turn
 * pages without the caller. Pictures are pooled by record index, not by cell, which lets Lay slide
 * a picture to a new cell when the order changes. shownPage_ remembers the page last laid, to tell
 * a new order from a page turn.
 */
#include "shell/menu/EquipmentPager.h"

#include <algorithm>

#include "platform/TextFormat.h"
#include "platform/UiTween.h"
#include "progress/EquipmentTool.h"
#include "shell/services/SoundManager.h"
#include "shell/widgets/MenuParts.h"

namespace Vostrel {

namespace {
constexpr float kGridHeight = EquipmentPager::kRows * EquipmentPager::kCell;
constexpr float kPagerHeight = 64.0f;
}  // namespace

EquipmentPager::EquipmentPager(std::string name)
    : UINode(std::move(name),
             RectTransform::Fixed({kColumns * kCell, kGridHeight + kPagerHeight})) {
    cells_ = &AddNode("Cells", RectTransform::Fixed({kColumns * kCell, kGridHeight},
                                                    {0.0f, kPagerHeight * 0.5f}));
    // With a grid 390 high and a strip of 64 for the arrows, this comes to -199: the middle of the
    // strip, less 4 units.
    const float y = -(kGridHeight + kPagerHeight) * 0.5f + kPagerHeight * 0.5f - 4.0f;
    left_ = &MenuParts::Button(*this, "PageLeft", {96.0f, 56.0f}, {-140.0f, y},
                               MenuParts::kGreyButton, [this] { Button_PageLeft(); });
    MenuParts::Picture(*left_, "Arrow", {40.0f, 40.0f}, {0.0f, 0.0f}, "ui_btn_left");
    right_ = &MenuParts::Button(*this, "PageRight", {96.0f, 56.0f}, {140.0f, y},
                                MenuParts::kGreyButton, [this] { Button_PageRight(); });
    MenuParts::Picture(*right_, "Arrow", {40.0f, 40.0f}, {0.0f, 0.0f}, "ui_btn_right");
    pageTex_ = &MenuParts::Plain(*this, "Page", {160.0f, 50.0f}, {0.0f, y}, 30.0f, "");
}

int EquipmentPager::PageCount() const {
    // Rounds up, so 31 records take 3 pages; an empty order still counts as one page, which keeps
    // the clamp in Show valid.
    return std::max(1, (static_cast<int>(order_.size()) + kPerPage - 1) / kPerPage);
}

EquipmentTool* EquipmentPager::Tool(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < tools_.size()
               ? tools_[static_cast<std::size_t>(index)]
               : nullptr;
}

Vector2 EquipmentPager::CellPosition(int slotOnPage) const {
    // Slot 0 lands at (-260, 130), slot 7 in the middle at (0, 0) and slot 14 at (260, -130).
    const int column = slotOnPage % kColumns;
    const int row = slotOnPage / kColumns;
    return {(static_cast<float>(column) - (kColumns - 1) * 0.5f) * kCell,
            ((kRows - 1) * 0.5f - static_cast<float>(row)) * kCell};
}

// Makes pictures up to the index asked for, so a first request for 7 makes 0 to 7, inactive until
// Lay shows them. tools_ and slides_ grow together and share their indexes. The index must not be
// negative: as an unsigned size it would be huge and the loop would run on.
EquipmentTool& EquipmentPager::ToolFor(int index) {
    while (tools_.size() <= static_cast<std::size_t>(index)) {
        const int made = static_cast<int>(tools_.size());
        EquipmentTool& tool =
            cells_->AddChild<EquipmentTool>("EquipmentTool_" + std::to_string(made));
        tool.SetLocalScale(kToolScale);
        tool._Button->AddListener([this, made] {
            if (OnClick) {
                OnClick(made);
            }
        });
        tool.SetActive(false);
        tools_.push_back(&tool);
        slides_.emplace_back();
    }
    return *tools_[static_cast<std::size_t>(index)];
}

void EquipmentPager::HideAll() {
    for (EquipmentTool* tool : tools_) {
        tool->SetActive(false);
    }
}

void EquipmentPager::Show(const std::vector<EquipmentData>& records, const std::vector<int>& order,
                          const std::function<void(EquipmentTool&, int)>& decorate) {
    records_ = records;
    order_ = order;
    decorate_ = decorate;
    // A shorter order can leave the old page past the end: from page index 2, with 20 records
    // left, this falls back to 1.
    page_ = std::clamp(page_, 0, PageCount() - 1);
    Lay();
}

void EquipmentPager::Lay() {
    // A picture that stays on the page slides to its new cell (a new sort order); the others
    // appear in place.
    std::vector<bool> wasShown(tools_.size());
    // Must be read before HideAll clears the active flags. After a page turn page_ differs from
    // shownPage_, so nothing slides.
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        wasShown[i] = tools_[i]->ActiveSelf() && page_ == shownPage_;
    }
    HideAll();
    const int first = page_ * kPerPage;
    const int last = std::min(static_cast<int>(order_.size()), first + kPerPage);
    for (int at = first; at < last; ++at) {
        const int index = order_[static_cast<std::size_t>(at)];
        // A bad index leaves its cell blank; the later pictures keep their places, since the cell
        // comes from the place in the order.
        if (index < 0 || static_cast<std::size_t>(index) >= records_.size()) {
            continue;
        }
        EquipmentTool& tool = ToolFor(index);
        tool.Set(records_[static_cast<std::size_t>(index)], false, true, true);
        const Vector2 cell = CellPosition(at - first);
        // Taken after ToolFor, whose growth of slides_ may move the elements.
        Tween& slide = slides_[static_cast<std::size_t>(index)];
        slide.Kill();
        // A picture made during this pass has no entry in wasShown, hence the size check.
        if (static_cast<std::size_t>(index) < wasShown.size() &&
            wasShown[static_cast<std::size_t>(index)] && tool.AnchoredPosition() != cell) {
            slide = TweenAnchoredPosition(tool, cell, kSlideSeconds);
        } else {
            tool.SetAnchoredPosition(cell);
        }
        // Kept pictures may still carry what an earlier decorate did to them, so the defaults are
        // put back before decorate runs.
        tool.SetLocalScale(kToolScale);
        tool._CanvasGroup->Alpha = 1.0f;
        tool._Button->Interactable = true;
        tool._Merge_CheckObj->SetActive(false);
        tool._Merge_LockObj->SetActive(false);
        tool.SetActive(true);
        if (decorate_) {
            decorate_(tool, index);
        }
    }
    const int pages = PageCount();
    left_->SetActive(pages > 1);
    right_->SetActive(pages > 1);
    left_->GetButton()->Interactable = page_ > 0;
    right_->GetButton()->Interactable = page_ < pages - 1;
    left_->GetImage()->Color = page_ > 0 ? Color::White() : Color(1.0f, 1.0f, 1.0f, 0.35f);
    right_->GetImage()->Color = page_ < pages - 1 ? Color::White() : Color(1.0f, 1.0f, 1.0f, 0.35f);
    shownPage_ = page_;
    pageTex_->SetActive(pages > 1);
    pageTex_->GetText()->Value = Util::Format("{0}/{1}", page_ + 1, pages);
}

void EquipmentPager::Button_PageLeft() {
    if (page_ > 0) {
        SoundManager::Button();
        --page_;
        Lay();
    }
}

void EquipmentPager::Button_PageRight() {
    if (page_ < PageCount() - 1) {
        SoundManager::Button();
        ++page_;
        Lay();
    }
}

}  // namespace Vostrel
