#pragma once

// The migration tool's side of the link, for the tests: one command per connection, its answer read back.

#include "online/migration_link.h"
#include "shell/single_instance.h"

#include <QLocalSocket>

#include <cstdint>
#include <optional>
#include <string>

namespace halvorin::testing {

// The answer; nullopt when the link dropped the connection or did not answer.
inline std::optional<std::int32_t> MigratieCommando(const std::string& pad, std::int32_t code,
                                                    const std::string& payload = {})
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(pad));
    if (!socket.waitForConnected(3000))
        return std::nullopt;
    const std::string frame = MaakMigratieCommando(code, payload);
    socket.write(frame.data(), static_cast<qint64>(frame.size()));
    socket.flush();
    std::string ontvangen;
    while (socket.bytesAvailable() > 0 || socket.waitForReadyRead(5000)) {
        const QByteArray data = socket.readAll();
        ontvangen.append(data.constData(), static_cast<std::size_t>(data.size()));
        bool fout = false;
        if (const auto bericht = LeesBerichtFrame(ontvangen, fout); bericht && bericht->size() == 4) {
            std::uint32_t u = 0;
            for (char c : *bericht)
                u = (u << 8) | static_cast<unsigned char>(c);
            return static_cast<std::int32_t>(u);
        }
    }
    return std::nullopt;
}

} // namespace halvorin::testing
