#pragma once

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

private:
    void userSelectionChanged();

    ImageWordList items_;
    WordListModel* model_;
    bool settingByProgram_ = false;
    bool pressing_ = false;
};

}  // namespace varkelo
