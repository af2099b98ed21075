#pragma once

// A second program on the office database for the lock tests: the lock probe (tests/shell/probe), in a
// process of its own, spoken to a line at a time (its commands are listed in the probe's source).

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <string>

namespace halvorin::testing {

class Programma {
public:
    // `wachtwoord` reaches the probe in its environment, never on its command line.
    Programma(const QString& probe, const QStringList& argumenten, const QString& wachtwoord)
    {
        QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
        omgeving.insert("HALVORIN_PROBE_WACHTWOORD", wachtwoord);
        proces_.setProcessEnvironment(omgeving);
        proces_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proces_.start(probe, argumenten);
        gestart_ = proces_.waitForStarted(60000);
    }
    ~Programma()
    {
        proces_.closeWriteChannel();
        if (!proces_.waitForFinished(60000)) {
            proces_.kill();
            proces_.waitForFinished(60000);
        }
    }
    Programma(const Programma&) = delete;
    Programma& operator=(const Programma&) = delete;

    bool Gestart() const { return gestart_; }
    // Ends the program as a crash does: killed, without closing anything.
    void Dood()
    {
        proces_.kill();
        proces_.waitForFinished(60000);
    }
    void Stuur(const std::string& regel) { proces_.write(QByteArray::fromStdString(regel + "\n")); }
    // The next answer, without the spaces around it; "geen antwoord" when the program ended or stayed silent
    // far beyond any wait.
    std::string Antwoord()
    {
        while (!proces_.canReadLine())
            if (!proces_.waitForReadyRead(120000))
                return "geen antwoord";
        return proces_.readLine().trimmed().toStdString();
    }
    std::string Vraag(const std::string& regel)
    {
        Stuur(regel);
        return Antwoord();
    }

private:
    QProcess proces_;
    bool gestart_ = false;
};

} // namespace halvorin::testing
