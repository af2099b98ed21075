#include "online/ui/http_wait_note.h"

#include "online/http_call.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// Before the note shows, a quick call passes without anything drawn.
constexpr int kNotitieNaMs = 300;
constexpr int kKijkElkeMs = 15;

QPointer<QDialog>& Notitie()
{
    static QPointer<QDialog> notitie;
    return notitie;
}

// Runs the event loop until klaar() holds, or until the time is up when ms >= 0.
void DraaiTot(const std::function<bool()>& klaar, int ms, QEventLoop::ProcessEventsFlags vlaggen)
{
    if (klaar())
        return;
    QEventLoop lus;
    QTimer kijk;
    QObject::connect(&kijk, &QTimer::timeout, &lus, [&] {
        if (klaar())
            lus.quit();
    });
    kijk.start(kKijkElkeMs);
    QTimer einde;
    if (ms >= 0) {
        einde.setSingleShot(true);
        QObject::connect(&einde, &QTimer::timeout, &lus, &QEventLoop::quit);
        einde.start(ms);
    }
    lus.exec(vlaggen);
}

void WachtOpScherm(const std::function<bool()>& klaar, const std::function<void()>& annuleer)
{
    QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread()) {
        // Off the screen's thread there is nothing to keep going: block until the call ends.
        while (!klaar())
            QThread::msleep(kKijkElkeMs);
        return;
    }
    // First without user input, so that nothing starts a second action under the running call.
    DraaiTot(klaar, kNotitieNaMs, QEventLoop::ExcludeUserInputEvents);
    if (klaar())
        return;
    QDialog notitie(QApplication::activeWindow());
    notitie.setObjectName(QStringLiteral("HttpWachtNotitie"));
    notitie.setWindowTitle(QStringLiteral("Corvane"));
    notitie.setWindowModality(Qt::ApplicationModal);
    notitie.setWindowFlags(notitie.windowFlags() & ~Qt::WindowCloseButtonHint & ~Qt::WindowContextHelpButtonHint);
    auto* kolom = new QVBoxLayout(&notitie);
    auto* tekst = new QLabel(QStringLiteral("Wachten op antwoord van Corvane..."), &notitie);
    tekst->setObjectName(QStringLiteral("LMelding"));
    kolom->addWidget(tekst);
    auto* balk = new QProgressBar(&notitie);
    balk->setRange(0, 0);   // busy: no end known
    balk->setTextVisible(false);
    kolom->addWidget(balk);
    auto* rij = new QHBoxLayout;
    rij->addStretch();
    auto* knop = new QPushButton(QStringLiteral("Annuleren"), &notitie);
    knop->setObjectName(QStringLiteral("bbAnnuleren"));
    rij->addWidget(knop);
    kolom->addLayout(rij);
    QObject::connect(knop, &QPushButton::clicked, &notitie, [&] {
        knop->setEnabled(false);
        tekst->setText(QStringLiteral("Verbinding wordt afgebroken..."));
        annuleer();
    });
    // Escape and closing the note cancel as well.
    QObject::connect(&notitie, &QDialog::rejected, &notitie, [&] {
        if (knop->isEnabled())
            knop->click();
        notitie.show();
    });
    notitie.resize(320, notitie.sizeHint().height());
    Notitie() = &notitie;
    notitie.show();
    DraaiTot(klaar, -1, QEventLoop::AllEvents);
    Notitie() = nullptr;
    notitie.hide();
}

} // namespace

void InstalleerHttpWachtNotitie()
{
    InstalleerHttpWachter(&WachtOpScherm);
}

QWidget* HttpWachtNotitie()
{
    return Notitie().data();
}

} // namespace halvorin
