#pragma once

// The parts of THlvDbGrid that Qt asks for: the read-only table model over the grid's row set and columns,
// the delegate that hands every cell to the grid's drawing, and the title row that the grid draws itself.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include <vector>

namespace halvorin {

class THlvDbGrid;

class THlvDbGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit THlvDbGridModel(THlvDbGrid& grid);

    int rowCount(const QModelIndex& ouder = {}) const override;
    int columnCount(const QModelIndex& ouder = {}) const override;
    QVariant data(const QModelIndex& index, int rol) const override;
    QVariant headerData(int sectie, Qt::Orientation richting, int rol) const override;

    // Rows or columns changed: every index is read again.
    void Vernieuw();
    // The field index of a grid column in the row set's result, -1 when the column has no such field.
    int VeldIndex(int kolom) const;
    // The field of the column's accent twin (its name + "_A") when the query selected it, else -1.
    int TweelingIndex(int kolom) const;

private:
    THlvDbGrid& grid_;
    std::vector<int> veldIndex_;
    std::vector<int> tweelingIndex_;
    int rijen_ = 0;
};

class THlvDbGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit THlvDbGridDelegate(THlvDbGrid& grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& optie, const QModelIndex& index) const override;

private:
    THlvDbGrid& grid_;
};

class THlvDbGridKop : public QHeaderView {
    Q_OBJECT
public:
    explicit THlvDbGridKop(THlvDbGrid& grid);

    bool MuisOmlaag() const { return muisOmlaag_; }
    int KolomOnderMuis() const { return kolomOnderMuis_; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int sectie) const override;
    void mousePressEvent(QMouseEvent* muis) override;
    void mouseReleaseEvent(QMouseEvent* muis) override;
    void mouseMoveEvent(QMouseEvent* muis) override;

private:
    THlvDbGrid& grid_;
    bool muisOmlaag_ = false;
    int kolomOnderMuis_ = -1;
};

} // namespace halvorin
