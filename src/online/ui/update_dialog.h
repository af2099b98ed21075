#pragma once

// The product site's two services: the online update check and the sign-up for the e-mail alert service.
// Nothing is sent by the program: each request is a web address opened in the user's browser. The dialog
// explains each service in a read-only rich text and has the button that opens the site.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

class QGroupBox;
class QPushButton;
class QStackedWidget;
class QTextEdit;

namespace halvorin {

class THlvBitBtn;
class THlvUpdate;
class TNewLabel;

class TDlgUpdate : public QDialog {
public:
    explicit TDlgUpdate(THlvUpdate& eigenaar, QWidget* ouder = nullptr);

    QStackedWidget* Notebook1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QTextEdit* reEmailAlert = nullptr;
    QPushButton* sbEmailAlert = nullptr;
    TNewLabel* lHomepage1 = nullptr;
    THlvBitBtn* sbTerug1 = nullptr;
    QTextEdit* REUpdate = nullptr;
    QPushButton* sbCheckUpdate = nullptr;
    TNewLabel* lHomepage2 = nullptr;
    THlvBitBtn* sbTerug2 = nullptr;

    // What one update check hands over.
    void ZetUpdateGegevens(const std::string& versie, int moduleID, const std::string& moduleNaam);
    const std::string& Versie() const { return versie_; }

    void sbEmailAlertClick();
    void sbCheckUpdateClick();

private:
    THlvUpdate& eigenaar_;
    std::string versie_;
    int moduleID_ = 0;
    std::string moduleNaam_;
};

class THlvUpdate {
public:
    // standaardWebsite: the product site's address (a deployment value); professional: the address of the
    // maker's online professional product.
    explicit THlvUpdate(std::string standaardWebsite = {}, std::string professional = {}, QWidget* ouder = nullptr);
    ~THlvUpdate();
    THlvUpdate(const THlvUpdate&) = delete;
    THlvUpdate& operator=(const THlvUpdate&) = delete;

    const std::string& Website() const { return website_; }
    void SetWebsite(const std::string& waarde);
    int ProdID = 0;
    std::string ProdIDStr;
    bool Enabled = true;
    int ModuleID = 0;
    const std::string& ModuleName() const { return moduleName_; }
    void SetModuleName(const std::string& waarde);
    std::string Versie;
    std::string ProductNaam;
    std::function<void(THlvUpdate&, bool& doorgaan)> OnBeforeCheckUpdate;
    std::function<void(THlvUpdate&)> OnAfterCheckUpdate;
    // Shows the dialog modally; tests answer it.
    std::function<void(TDlgUpdate&)> ToonModaal;

    void ToonEmailAlert();
    void CheckUpdate();
    bool OpenWebsite();
    bool OpenProfessional();
    bool OpenAdres(const std::string& adres);
    // The version without its fourth part (22.3.1.5 becomes 22.3.1): the property, or the main window's.
    std::string GetVersie() const;
    std::string GetProductNaam() const;

    TDlgUpdate& Dialoog() { return *dialoog_; }

private:
    // Fills the placeholders and loads the RTF text into the editor.
    void LaadTekst(const std::string& tekst, QTextEdit& editor, bool metProductNaam);

    std::string standaardWebsite_;
    std::string professional_;
    std::string website_;
    std::string moduleName_;
    std::unique_ptr<TDlgUpdate> dialoog_;
};

} // namespace halvorin
