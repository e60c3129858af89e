#pragma once
// The workstation's network addresses.

#include <QByteArray>
#include <QList>

namespace plat {

// The IPv4 addresses of the workstation's interfaces, four bytes each (most significant
// first), in ascending order of address.
QList<QByteArray> EnderecosIPv4();

} // namespace plat
