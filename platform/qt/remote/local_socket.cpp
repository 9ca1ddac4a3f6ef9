#include "platform/qt/remote/local_socket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <cstring>
#include <utility>

namespace qtdesk {

SocketHandle& SocketHandle::operator=(SocketHandle&& other) noexcept {
    if (this != &other) {
        close();
        descriptor_ = other.release();
    }
    return *this;
}

void SocketHandle::close() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
}

int SocketHandle::release() {
    return std::exchange(descriptor_, -1);
}

std::optional<sockaddr_un> socketAddress(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    // The name needs its terminating zero; a longer one would name another socket.
    if (name.isEmpty() || name.contains('\0') ||
        static_cast<size_t>(name.size()) >= sizeof address.sun_path)
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    return address;
}

}  // namespace qtdesk
