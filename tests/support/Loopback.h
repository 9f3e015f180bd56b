#pragma once
// A listening socket on a free loopback port, and a free port to give a
// server that binds it itself.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

// Binds a TCP socket to 127.0.0.1 on a free port and listens; returns the socket.
inline int ListenOnLoopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  listen(fd, 16);
  port = ntohs(address.sin_port);
  return fd;
}

// A port nothing listens on now (a refused connection, or a server to start later).
inline int FreeLoopbackPort() {
  int port = 0;
  close(ListenOnLoopback(port));
  return port;
}

}  // namespace testsupport
