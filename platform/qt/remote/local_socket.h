#pragma once

#include <sys/un.h>

#include <QString>
#include <optional>

namespace qtdesk {

// A socket descriptor that closes with its owner.
class SocketHandle {
  public:
    SocketHandle() = default;
    explicit SocketHandle(int descriptor) : descriptor_(descriptor) {}
    SocketHandle(SocketHandle&& other) noexcept : descriptor_(other.release()) {}
    SocketHandle& operator=(SocketHandle&& other) noexcept;
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    ~SocketHandle() { close(); }

    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }
    void close();

  private:
    int release();

    int descriptor_ = -1;
};

// The address of the socket at the path, or nothing when the path does not fit in one.
std::optional<sockaddr_un> socketAddress(const QString& path);

}  // namespace qtdesk
