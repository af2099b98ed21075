/*
 * Turns a start-up parameter into checked settings and serves numbered commands over a local
 * socket, split between two threads. The worker object lives on its own thread, collects bytes
 * into a frame, reads the code and replies at once where atomics or the parameter's validity
 * suffice. Other commands are posted to the GUI object, and a build or hide result is posted back
 * to the worker, because the socket belongs to that thread. A build on the GUI thread shares its
 * progress and cancel flags with the worker through the link. The parameter must be valid before
 * listening can start.
 */
#include "online/migration_link.h"

#include "foundation/later_calls.h"
#include "foundation/str_types.h"
#include "online/migration_package.h"
#include "shell/single_instance.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace halvorin {

namespace {

void SchrijfGetal(std::string& uit, std::int32_t getal)
{
    // Shifting the unsigned copy gives the two's complement bytes for negative answers too: 1010
    // becomes 00 00 03 F2 and -1 becomes FF FF FF FF.
    const auto u = static_cast<std::uint32_t>(getal);
    for (int schuif = 24; schuif >= 0; schuif -= 8)
        uit += static_cast<char>((u >> schuif) & 0xFF);
}

std::int32_t LeesGetal(const std::string& bytes)
{
    // Needs at least four bytes, which Lees checks beforehand. Without the unsigned char cast a
    // byte such as F2 could be sign-extended and overwrite the higher bytes already collected.
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u = (u << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int32_t>(u);
}

} // namespace

std::string MigratieParameterUitArgumenten(const std::vector<std::string>& argumenten)
{
    std::string parameter;
    for (std::size_t i = 0; i < argumenten.size(); ++i)
        parameter += (i ? "\r\n" : "") + argumenten[i];
    return Trim(parameter);
}

bool BegintMetMigratieSignatuur(const std::string& parameter)
{
    const std::string signatuur = kMigratieSignatuur;
    // The three-argument std::equal below reads as many characters from the parameter as the
    // signature has, so a shorter parameter must be turned away first.
    if (parameter.size() < signatuur.size())
        return false;
    return std::equal(signatuur.begin(), signatuur.end(), parameter.begin(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

TMigratieParameter ParseerMigratieParameter(const std::string& parameter)
{
    TMigratieParameter uit;
    std::string rest = parameter;
    std::replace(rest.begin(), rest.end(), '~', ' ');
    std::vector<std::string> velden;
    // Only text closed by a semicolon becomes a field: "a;b;c" yields a and b, and the c is
    // ignored. At most 21 fields are taken.
    for (int i = 0; i < 21; ++i) {
        const std::size_t puntkomma = rest.find(';');
        if (puntkomma == std::string::npos)
            break;
        velden.push_back(rest.substr(0, puntkomma));
        rest.erase(0, puntkomma + 1);
    }
    // Too few fields leaves Valid false with an empty ErrorText, unlike the two refusals below,
    // which give a reason.
    if (velden.size() < 5)
        return uit;
    if (velden[0] != kMigratieSignatuur) {
        uit.ErrorText = std::string("SignatureGuid verwacht is ") + kMigratieSignatuur + " in plaats van " + velden[0];
        return uit;
    }
    // This compares text, not numbers: "001" and "002" pass, "003" is refused, and so is an
    // unpadded "1", because '1' sorts after '0'.
    if (velden[1] > std::string(kMigratieVersie)) {
        uit.ErrorText = "MigrationVersion verwacht is 002 in plaats van " + velden[1];
        return uit;
    }
    uit.ZipFile = Trim(velden[2]);
    uit.Param4 = Trim(velden[3]);
    uit.Param5 = Trim(velden[4]);
    if (velden.size() >= 6)
        uit.UserName = Trim(velden[5]);
    if (velden.size() >= 7)
        uit.Password = Trim(velden[6]);
    uit.Valid = true;
    return uit;
}

std::string MaakMigratieCommando(std::int32_t code, const std::string& payload)
{
    std::string bericht;
    SchrijfGetal(bericht, code);
    return MaakBerichtFrame(bericht + payload);
}

std::string MaakMigratieAntwoord(std::int32_t antwoord)
{
    std::string bericht;
    SchrijfGetal(bericht, antwoord);
    return MaakBerichtFrame(bericht);
}

// Lives on the link's own thread: owns the server and its connections.
class TMigrationSlaveLink::TWerker : public QObject {
public:
    TWerker(TMigrationSlaveLink& link, QObject* gui) : link_(link), gui_(gui) {}

    bool Luister(const std::string& pad)
    {
        // Created here rather than in the constructor, so that the server belongs to the worker's
        // thread, on which this method is invoked.
        server_ = new QLocalServer(this);
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        // A socket file left behind under the same name would make listen fail.
        QLocalServer::removeServer(QString::fromStdString(pad));
        if (!server_->listen(QString::fromStdString(pad)))
            return false;
        connect(server_, &QLocalServer::newConnection, this, [this] { NieuweVerbinding(); });
        return true;
    }

private:
    void NieuweVerbinding()
    {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            if (!PeerIsGebruiker(socket->socketDescriptor(), link_.verwacht_)) {
                ++link_.geweigerd_;
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // A frame may arrive in several pieces, so each connection keeps its own buffer,
            // shared with the handler and alive between readyRead signals.
            auto ontvangen = std::make_shared<std::string>();
            connect(socket, &QLocalSocket::readyRead, this, [this, socket, ontvangen] { Lees(socket, *ontvangen); });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void Lees(QLocalSocket* socket, std::string& ontvangen)
    {
        const QByteArray data = socket->readAll();
        ontvangen.append(data.constData(), static_cast<std::size_t>(data.size()));
        bool fout = false;
        const std::optional<std::string> bericht = LeesBerichtFrame(ontvangen, fout);
        // A complete frame under four bytes holds no command code. It counts as refused, just like
        // a malformed frame, and the connection is dropped without an answer.
        if (fout || (bericht && bericht->size() < 4)) {
            ++link_.geweigerd_;
            socket->abort();
            return;
        }
        if (!bericht)
            return;
        // One command per connection.
        disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
        const std::int32_t code = LeesGetal(*bericht);
        if (!link_.parameter_.Valid) {
            Antwoord(socket, -1);
            return;
        }
        if (const std::optional<std::int32_t> direct = link_.DirectAntwoord(code)) {
            Antwoord(socket, *direct);
            return;
        }
        if (code == kMigratieEinde) {
            // The tool gets its answer before the program goes down.
            Antwoord(socket, 1);
            TMigrationSlaveLink* link = &link_;
            Straks(gui_, [link] {
                if (link->acties_.Beeindig)
                    link->acties_.Beeindig();
            });
            return;
        }
        const std::vector<std::string> regels = MigratieRegels(bericht->substr(4));
        // The tool may disconnect while the GUI thread is still busy, and the socket then deletes
        // itself. The pointer becomes null and the answer is dropped; it is tested on the worker's
        // thread, where that deletion happens.
        QPointer<QLocalSocket> wacht(socket);
        TMigrationSlaveLink* link = &link_;
        Straks(gui_, [this, link, code, regels, wacht] {
            std::function<void()> daarna;
            const std::int32_t antwoord = link->Received(code, regels, daarna);
            QMetaObject::invokeMethod(
                this,
                [this, wacht, antwoord] {
                    if (wacht)
                        Antwoord(wacht, antwoord);
                },
                Qt::QueuedConnection); // to the worker's thread, not the screen's
            // The answer is already queued to the worker by now, so a follow-up that blocks the
            // GUI thread, such as an error message, does not hold it back.
            if (daarna)
                daarna();
        });
    }

    static void Antwoord(QLocalSocket* socket, std::int32_t antwoord)
    {
        const std::string frame = MaakMigratieAntwoord(antwoord);
        socket->write(frame.data(), static_cast<qint64>(frame.size()));
        // disconnectFromServer still lets unwritten bytes go out before it closes, so the answer
        // is not cut off.
        socket->flush();
        socket->disconnectFromServer();
    }

    TMigrationSlaveLink& link_;
    QObject* gui_;
    QLocalServer* server_ = nullptr;
};

TMigrationSlaveLink::TMigrationSlaveLink(TMigratieParameter parameter, TMigratieActies acties,
                                         std::optional<uid_t> verwachteGebruiker)
    : parameter_(std::move(parameter)), acties_(std::move(acties)), verwacht_(verwachteGebruiker.value_or(::getuid()))
{
}

TMigrationSlaveLink::~TMigrationSlaveLink()
{
    if (draad_) {
        TWerker* werker = werker_;
        // The worker, with its server and sockets, must be deleted on its own thread while that
        // thread's event loop still runs. Calling quit first could leave this blocking call
        // waiting forever.
        QMetaObject::invokeMethod(werker, [werker] { delete werker; }, Qt::BlockingQueuedConnection);
        draad_->quit();
        draad_->wait();
    }
    delete gui_;
}

std::string TMigrationSlaveLink::SocketNaam(long pid)
{
    return "migratie-" + std::to_string(pid);
}

bool TMigrationSlaveLink::Luister(const std::string& map)
{
    if (!parameter_.Valid || draad_ || map.empty())
        return false;
    gui_ = new QObject;
    draad_ = std::make_unique<QThread>();
    // The worker gets no parent, since Qt refuses to move an object with a parent to another
    // thread.
    werker_ = new TWerker(*this, gui_);
    werker_->moveToThread(draad_.get());
    draad_->start();
    const std::string pad = map + SocketNaam(static_cast<long>(::getpid()));
    bool gelukt = false;
    TWerker* werker = werker_;
    // Blocks until the worker has tried to listen, which keeps the reference to the local gelukt
    // valid. The thread must already be started, or the call would never return.
    QMetaObject::invokeMethod(werker, [werker, pad, &gelukt] { gelukt = werker->Luister(pad); },
                              Qt::BlockingQueuedConnection);
    if (gelukt)
        socketPad_ = pad;
    return gelukt;
}

std::optional<std::int32_t> TMigrationSlaveLink::DirectAntwoord(std::int32_t code)
{
    switch (code) {
    case kMigratieKlaar:
        return ready_.load() ? 1 : -1;
    case kMigratieVoortgang:
        return static_cast<std::int32_t>(progress_.load());
    case kMigratieAnnuleer:
        // Only raises the flag; the build action receives a reference to it and has to look at it
        // itself.
        cancelled_.store(true);
        return 1;
    default:
        return std::nullopt;
    }
}

std::int32_t TMigrationSlaveLink::Received(std::int32_t code, const std::vector<std::string>& regels,
                                           std::function<void()>& daarna)
{
    if (const std::optional<std::int32_t> direct = DirectAntwoord(code))
        return *direct;
    switch (code) {
    case kMigratieBouw: {
        std::string ids;
        for (std::size_t i = 0; i < regels.size(); ++i)
            ids += (i ? "\r\n" : "") + regels[i];
        std::string fout;
        // Without a build action the command fails as well, with an empty reason.
        if (acties_.Bouw && acties_.Bouw(parameter_.ZipFile, ids, fout, progress_, cancelled_))
            return 1;
        parameter_.ErrorText = fout;
        daarna = [this, fout] {
            if (acties_.ToonFout)
                acties_.ToonFout("Fout bij aanmaken migratiebestand: \r\n" + fout);
        };
        return -1;
    }
    case kMigratieVerberg:
        // Sleeps at most 21 times, about 6.3 seconds at the default 300 ms. If the program is
        // still not ready, it answers 1 without hiding anything. Messages are processed between
        // sleeps because this loop occupies the GUI thread.
        for (int wacht = 0; !ready_.load(); ++wacht) {
            if (wacht == 21)
                return 1;
            std::this_thread::sleep_for(std::chrono::milliseconds(acties_.WachtMs));
            if (acties_.VerwerkBerichten)
                acties_.VerwerkBerichten();
        }
        if (acties_.Verberg)
            acties_.Verberg();
        return 1;
    case kMigratieEinde:
        if (acties_.Beeindig)
            acties_.Beeindig();
        return 1;
    default:
        return -1;
    }
}

} // namespace halvorin
