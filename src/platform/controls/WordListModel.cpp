#include "platform/controls/WordListModel.h"

#include <QSize>

#include "platform/text/Utf16Text.h"

namespace varkelo {

WordListModel::WordListModel(const ImageWordList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

int WordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(list_.size());
}

QModelIndex WordListModel::index(int row, int column, const QModelIndex& parent) const
{
    const bool inList = row >= 0 && static_cast<std::size_t>(row) < list_.size() && column == 0 && !parent.isValid();
    return inList ? createIndex(row, column) : QModelIndex();
}

QVariant WordListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return toQString(list_[static_cast<std::size_t>(index.row())]);
    case Qt::SizeHintRole: return QSize(0, rowHeight_);
    default: return {};
    }
}

void WordListModel::setRowHeight(int pixels)
{
    if (pixels == rowHeight_)
        return;
    rowHeight_ = pixels;
    if (!list_.empty())
        emit dataChanged(index(0), index(rowCount() - 1), {Qt::SizeHintRole});
}

void WordListModel::setList(const ImageWordList& list)
{
    beginResetModel();
    list_ = list;
    endResetModel();
}

}  // namespace varkelo
