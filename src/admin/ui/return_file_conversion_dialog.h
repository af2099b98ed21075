#pragma once

// TConvertDlg, "Converteren aangifte van Kelvra2021 naar Kelvra2022": the user picks a return file of last
// year's edition, optionally a factor for a functional currency and whether the return follows a long book
// year, and starts the conversion (return_file_conversion.h), which leaves the converted return open in the
// main form. Every press of "Begin conversie" ends by closing the dialog.

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace halvorin {

class TConversieHoofdForm;
class TXQConv;

class TConvertDlg : public QDialog {
    Q_OBJECT
public:
    TConvertDlg(TConversieHoofdForm& hoofd, QWidget* eigenaar = nullptr);
    ~TConvertDlg() override;

    QGroupBox* gbVoorJaar = nullptr;
    QPushButton* bSelect = nullptr;
    QLabel* pSource = nullptr;
    QGroupBox* gbOmrekening = nullptr;
    QLineEdit* kgVgKoers = nullptr;
    QPushButton* bStart = nullptr;
    QPushButton* BtnHelp = nullptr;
    QCheckBox* cbLangeboekjaar = nullptr;

    const std::string& Bronbestand() const { return bronbestand_; }
    const std::string& StartMap() const { return startMap_; }
    bool Voltooid() const { return voltooid_; }

    void bSelectClick();
    void bStartClick();

    // The folder chosen during this run of the program (empty until a file was chosen).
    static std::string& GekozenMap();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;

private:
    void StartStatusModified();
    void ZetKnoppen(bool aan);

    TConversieHoofdForm& hoofd_;
    std::unique_ptr<TXQConv> conversie_;
    std::string bronbestand_;
    std::string startMap_;
    bool voltooid_ = false;
};

// Runs the dialog modally; 1 when the converted return is open, else 2.
int ToonConvertDlg(QWidget* eigenaar, TConversieHoofdForm& hoofd);

} // namespace halvorin
