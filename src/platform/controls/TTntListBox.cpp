#include "platform/controls/TTntListBox.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

#include "platform/controls/WordListModel.h"
#include "platform/text/Utf16Text.h"

namespace varkelo {

TTntListBox::TTntListBox(const ImageWordList& items, QWidget* parent)
    : QListView(parent), items_(items), model_(new WordListModel(items, this))
{
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
    // The scroll bar moves with nearly every search. Left see-through, each
    // move repaints the group box behind it, frame and all; filled, it
    // repaints alone, over the same colour.
    verticalScrollBar()->setAutoFillBackground(true);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TTntListBox::userSelectionChanged);
}

int TTntListBox::Count() const { return static_cast<int>(items_.size()); }

int TTntListBox::FindString(const QString& text) const { return items_.findFirst(toU16View(text)); }

int TTntListBox::ItemIndex() const
{
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TTntListBox::SetItemIndex(int index)
{
    if (index == ItemIndex() || index < -1 || index >= Count())
        return;
    settingByProgram_ = true;
    if (index == -1) {
        selectionModel()->clearSelection();
    } else {
        const QModelIndex item = model()->index(index, 0);
        selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        scrollTo(item, QAbstractItemView::EnsureVisible);
    }
    settingByProgram_ = false;
}

void TTntListBox::SetItems(const ImageWordList& items)
{
    settingByProgram_ = true;
    items_ = items;
    model_->setList(items);
    selectionModel()->clearSelection();
    scrollToTop();
    settingByProgram_ = false;
}

void TTntListBox::setRowHeight(int pixels)
{
    model_->setRowHeight(pixels);
    updateGeometries();
    viewport()->update();
}

int TTntListBox::rowAtContent(int y) const { return std::clamp(y / model_->rowHeight(), 0, Count() - 1); }

int TTntListBox::rowsShown() const { return std::max(1, viewport()->height() / model_->rowHeight()); }

QRect TTntListBox::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != model() || index.row() >= Count())
        return {};
    const int height = model_->rowHeight();
    return {0, index.row() * height - verticalOffset(), viewport()->width(), height};
}

QModelIndex TTntListBox::indexAt(const QPoint& point) const
{
    const int y = point.y() + verticalOffset();
    if (point.x() < 0 || point.x() >= viewport()->width() || y < 0 || y / model_->rowHeight() >= Count())
        return {};
    return model()->index(y / model_->rowHeight(), 0);
}

void TTntListBox::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const QRect rect = visualRect(index);
    if (!rect.isValid())
        return;
    if (hint == EnsureVisible && viewport()->rect().contains(rect)) {
        viewport()->update(rect);
        return;
    }
    // The scroll bar counts rows: its value is the top row.
    const int row = index.row();
    int top = verticalScrollBar()->value();
    if (hint == PositionAtTop || (hint == EnsureVisible && rect.top() < 0))
        top = row;
    else if (hint == PositionAtBottom || (hint == EnsureVisible && rect.bottom() >= viewport()->height()))
        top = row - rowsShown() + 1;
    else if (hint == PositionAtCenter)
        top = row - std::min(rowsShown(), row + 1) / 2;
    verticalScrollBar()->setValue(std::max(0, top));
}

void TTntListBox::doItemsLayout() { QAbstractItemView::doItemsLayout(); }

void TTntListBox::updateGeometries()
{
    const int page = rowsShown();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(page);
    verticalScrollBar()->setRange(0, std::max(0, Count() - page));
    horizontalScrollBar()->setRange(0, 0);
    QAbstractItemView::updateGeometries();
}

int TTntListBox::horizontalOffset() const { return 0; }

int TTntListBox::verticalOffset() const { return verticalScrollBar()->value() * model_->rowHeight(); }

void TTntListBox::scrollContentsBy(int dx, int dy)
{
    (void)dx;  // nothing scrolls sideways: rows are as wide as the view
    viewport()->scroll(0, dy * model_->rowHeight());
}

QModelIndex TTntListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (Count() == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0);
    // A page keeps one row of the last page in sight, as Qt's list view does.
    const int page = std::max(1, rowsShown() - 1);
    int row = current.row();
    switch (action) {
    case MoveUp:
    case MovePrevious: row -= 1; break;
    case MoveDown:
    case MoveNext: row += 1; break;
    case MovePageUp: row -= page; break;
    case MovePageDown: row += page; break;
    case MoveHome: row = 0; break;
    case MoveEnd: row = Count() - 1; break;
    case MoveLeft:
    case MoveRight: break;
    }
    return model()->index(std::clamp(row, 0, Count() - 1), 0);
}

void TTntListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    QItemSelection selection;
    const int top = rect.top() + verticalOffset();
    const int bottom = rect.bottom() + verticalOffset();
    if (bottom >= 0 && top / model_->rowHeight() < Count())
        selection.select(model()->index(rowAtContent(top), 0), model()->index(rowAtContent(bottom), 0));
    selectionModel()->select(selection, command);
}

void TTntListBox::paintEvent(QPaintEvent* event)
{
    if (Count() == 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State state = option.state;
    QPainter painter(viewport());
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const QModelIndex hover =
        viewport()->underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())) : QModelIndex();
    const int first = rowAtContent(event->rect().top() + verticalOffset());
    const int last = rowAtContent(event->rect().bottom() + verticalOffset());
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, 0);
        option.rect = visualRect(index);
        option.state = state;
        option.state.setFlag(QStyle::State_Selected, selectionModel()->isSelected(index));
        option.state.setFlag(QStyle::State_HasFocus, focus && index == current);
        option.state.setFlag(QStyle::State_MouseOver, index == hover);
        if (state & QStyle::State_Enabled)
            option.palette.setCurrentColorGroup(QPalette::Normal);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

void TTntListBox::notifyAccessibility(QAccessible::Event type, const QModelIndex& index)
{
    if (!QAccessible::isActive() || !index.isValid())
        return;
    QAccessibleEvent event(this, type);
    event.setChild(index.row());
    QAccessible::updateAccessibility(&event);
}

// QListView's own versions would name the row by its place in the layout
// this view does not keep.
void TTntListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (hasFocus())
        notifyAccessibility(QAccessible::Focus, current);
    QAbstractItemView::currentChanged(current, previous);
}

void TTntListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    notifyAccessibility(QAccessible::SelectionAdd, selected.indexes().value(0));
    notifyAccessibility(QAccessible::SelectionRemove, deselected.indexes().value(0));
    QAbstractItemView::selectionChanged(selected, deselected);
}

void TTntListBox::mousePressEvent(QMouseEvent* event)
{
    const int before = ItemIndex();
    pressing_ = true;
    QListView::mousePressEvent(event);
    pressing_ = false;
    // A click on an item always reports, even when it was already the selected one.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit clicked();
    else if (ItemIndex() != before)
        emit clicked();
}

QItemSelectionModel::SelectionFlags TTntListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A classic list box has no way to deselect its item by a click.
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QListView::selectionCommand(index, event) == QItemSelectionModel::NoUpdate
               ? QItemSelectionModel::NoUpdate
               : QItemSelectionModel::ClearAndSelect;
}

void TTntListBox::userSelectionChanged()
{
    if (settingByProgram_ || pressing_ || ItemIndex() == -1)
        return;
    emit clicked();
}

}  // namespace varkelo
