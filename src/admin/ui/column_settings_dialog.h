#pragma once

// TfrmZetKolommen, "Kolominstellingen": the user hides, shows, sizes and reorders the columns of a database
// grid. It works directly on the grid it was opened for; there is no cancel.

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace halvorin {

class THlvBitBtn;
class THlvDbGrid;

class TfrmZetKolommen : public QDialog {
    Q_OBJECT
public:
    TfrmZetKolommen(THlvDbGrid& grid, QWidget* eigenaar);

    // The beep of a refused key (tests count it).
    static std::function<void()> Piep;

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* sbUp = nullptr;
    QPushButton* sbDown = nullptr;
    QLabel* Lbreed = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* bbOk = nullptr;
    QPushButton* bbStandaardwaarden = nullptr;
    THlvBitBtn* bbHelp = nullptr;

    // Fills the list from the grid's columns, selects the first and shows its width.
    void VulLijst();
    // Swaps the column at the index with the one at the other index, in the grid and in the list.
    void WisselKolommen(int index, int ander);

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
    void keyPressEvent(QKeyEvent* toets) override;

private:
    void Geselecteerd();
    void Aangevinkt(QListWidgetItem* item);
    void BreedteVerlaten();
    void Beginwaarden();
    void Help();

    THlvDbGrid& grid_;
    bool vullen_ = false;
    bool gewijzigd_ = false;
};

} // namespace halvorin
