#pragma once

// "Database Informatie": which office database the program is connected to and in which state it is - the
// kind and place of the database, its version and update number, identity, dates and the data-access
// layer's version - and the central settings file that names it.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace halvorin {

class THlvDataModule;

class TfrmDatabaseInfo : public QDialog {
public:
    explicit TfrmDatabaseInfo(QWidget* ouder = nullptr);
    ~TfrmDatabaseInfo() override;

    // Reads the version row and fills the labels; false (with the message shown) without a data module.
    // centraal is the central settings file's name, empty when there is no main form.
    bool Vul(THlvDataModule* module, const std::string& centraal);

    QLabel* Versie() const { return lVersion_; }
    QLabel* UpdateNr() const { return lUpdateNr_; }
    QLabel* UpdateMislukt() const { return lUpdateMislukt_; }
    QPlainTextEdit* ServerNaam() const { return mServerNaam_; }
    QLabel* Guid() const { return lGuid_; }
    QLabel* DatumAanmaak() const { return lDatumAanmaak_; }
    QLabel* DatumMutatie() const { return lDatumMutatie_; }
    QLabel* AdoVersie() const { return lAdoVersie_; }
    QLabel* Info() const { return lInfo_; }
    QLabel* Centraal() const { return lCentraal_; }

private:
    QLabel* lVersion_ = nullptr;
    QLabel* lUpdateNr_ = nullptr;
    QLabel* lUpdateMislukt_ = nullptr;
    QPlainTextEdit* mServerNaam_ = nullptr;
    QLabel* lGuid_ = nullptr;
    QLabel* lDatumAanmaak_ = nullptr;
    QLabel* lDatumMutatie_ = nullptr;
    QLabel* lAdoVersie_ = nullptr;
    QLabel* lInfo_ = nullptr;
    QLabel* lCentraalKop_ = nullptr;
    QLabel* lCentraal_ = nullptr;
};

// The main window's "Database-info": shows the form modally for the program's data module.
void ToonDatabaseInfo(QWidget* ouder, const std::string& centraal);

} // namespace halvorin
