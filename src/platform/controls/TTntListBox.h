#pragma once

#include <QAccessible>
#include <QListView>

#include "core/ImageWordList.h"

namespace varkelo {

class WordListModel;

// A list box over one word list with the rules of a classic single-selection
// list box: items stay in list order, FindString gives the first item that
// begins with a text (case ignored), writing ItemIndex never raises
// clicked, and clicked comes only from the user's own clicks and keys in the
// list.
class TTntListBox : public QListView {
    Q_OBJECT
public:
    explicit TTntListBox(const ImageWordList& items, QWidget* parent = nullptr);

    int Count() const;

    // Index of the first item whose beginning equals `text`, case ignored; -1 when none.
    int FindString(const QString& text) const;

    // The selected item, or -1.
    int ItemIndex() const;
    // Same value: nothing. -1: no selection. A valid index: select it and
    // scroll as little as needed to show it. Anything else is refused.
    void SetItemIndex(int index);

    // Shows `items` instead, as a list box's items replaced from a program
    // do: no selection, scrolled to the top, and no clicked signal.
    void SetItems(const ImageWordList& items);

    // Row height in pixels; rows are all alike, which keeps long lists instant.
    void setRowHeight(int pixels);

    // Rows are all one height and as wide as the view, so where each lies is
    // arithmetic: QListView's own layout keeps a position for every row and
    // asks the model for each of them, at every layout, which for half a
    // million rows costs more than the rest of a start.
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

signals:
    // Hides Qt's clicked(QModelIndex), which keys do not raise.
    void clicked();

protected:
    // Qt's members for the selection and the user's clicks, out of reach:
    // ItemIndex keeps to the list box rules and clicked also covers keys.
    using QAbstractItemView::clearSelection;
    using QAbstractItemView::currentIndex;
    using QAbstractItemView::keyboardSearch;
    using QAbstractItemView::selectAll;
    using QAbstractItemView::setCurrentIndex;

    void mousePressEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    void userSelectionChanged();
    // The row under content position `y` (pixels from the first row's top), clamped to the list.
    int rowAtContent(int y) const;
    // Rows wholly inside the view, at least one.
    int rowsShown() const;
    void notifyAccessibility(QAccessible::Event event, const QModelIndex& index);

    ImageWordList items_;
    WordListModel* model_;
    bool settingByProgram_ = false;
    bool pressing_ = false;
};

}  // namespace varkelo
