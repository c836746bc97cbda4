#pragma once

#include <QAbstractListModel>

#include "core/ImageWordList.h"

namespace varkelo {

// A read-only view of one word list as rows, one entry per row, in list
// order. Strings are made only for the rows that are drawn.
class WordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    WordListModel(const ImageWordList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The list view asks for every row's index when it lays itself out;
    // this answers without the base class's virtual calls.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int pixels);
    // Shows `list` instead, as a reset of the whole model.
    void setList(const ImageWordList& list);

private:
    ImageWordList list_;
    int rowHeight_ = 13;
};

}  // namespace varkelo
