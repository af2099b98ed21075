#pragma once

// TfrmAbout: the product picture with the version line, shown as the splash while the program starts and as
// the about box of the Help menu (then with the service and conditions lines). Clicking the rights line runs
// the credits scroll; any key or a click on the picture closes the form.

#include <QDialog>

class QLabel;
class QWidget;

namespace halvorin {

class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* eigenaar = nullptr);
    ~TfrmAbout() override;

    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lbVersie = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblMetDankAan = nullptr;
    QLabel* lblMedewerking = nullptr;
    // The line under the version that says how far the start has come (the database's upgrade); hidden until
    // there is something to say.
    QLabel* lbVoortgang = nullptr;

    void FormShow();
    void lblCompanyClick();
    void Label1Click();
    void Label2Click();

protected:
    void showEvent(QShowEvent* gebeurtenis) override;
    void keyReleaseEvent(QKeyEvent* toets) override;
    bool eventFilter(QObject* object, QEvent* gebeurtenis) override;
};

// The version text of the splash: the main window's when one exists, else the program file's.
std::string AboutVersieTekst();

// The splash of the entry routine: made at once, shown unless the SplashScreen setting is 0.
TfrmAbout* MaakSplash();

// Shows "Database bijwerken: stap n van m" on the splash that is up, and paints it at once (the start goes on
// on this thread); nothing without a splash.
void ToonSplashVoortgang(int deel, int delen);

// The about box of the Help menu, modal over the owner.
void ToonAboutBox(QWidget* eigenaar);

} // namespace halvorin
