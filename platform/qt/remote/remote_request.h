#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace qtdesk {

// What a command line may ask of the program's running instance.
enum class RemoteRequest { Print, AltPrint, Raise };

// A request on the socket is its word and a line end, and nothing else; the server answers a
// request it takes with kRequestTaken.
QByteArray requestLine(RemoteRequest request);
// The request a line names (its line end included), or nothing for any other bytes.
std::optional<RemoteRequest> requestFromLine(QByteArrayView line);
// No request line is longer: the server reads no more than this from a peer.
inline constexpr qsizetype kLongestRequestLine = 16;
inline constexpr QByteArrayView kRequestTaken = "taken\n";

// The socket of the program's running instance, in the user's runtime folder (which only the user
// may enter), or an empty string when the user has none.
QString requestSocketPath(const QString& programName);

}  // namespace qtdesk
