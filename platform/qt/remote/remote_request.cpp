#include "platform/qt/remote/remote_request.h"

#include <QStandardPaths>
#include <array>
#include <utility>

namespace qtdesk {

namespace {

constexpr std::array<std::pair<RemoteRequest, QByteArrayView>, 3> kLines{{
    {RemoteRequest::Print, "print\n"},
    {RemoteRequest::AltPrint, "alt-print\n"},
    {RemoteRequest::Raise, "raise\n"},
}};

}  // namespace

QByteArray requestLine(RemoteRequest request) {
    for (const auto& [known, line] : kLines) {
        if (known == request)
            return line.toByteArray();
    }
    return {};
}

std::optional<RemoteRequest> requestFromLine(QByteArrayView line) {
    for (const auto& [request, known] : kLines) {
        if (line == known)
            return request;
    }
    return std::nullopt;
}

QString requestSocketPath(const QString& programName) {
    // Qt checks that the folder is the user's own and closed to others, and makes a private one
    // where XDG_RUNTIME_DIR is not set.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') + programName + QStringLiteral(".socket");
}

}  // namespace qtdesk
