#include "platform/controls/TTntListBox.h"

#include <QMouseEvent>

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
        const QModelIndex item = model_->index(index);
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

void TTntListBox::setRowHeight(int pixels) { model_->setRowHeight(pixels); }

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
