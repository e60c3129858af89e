/*
 * Gathers the distinct IPv4 addresses of the system's interface list, loopback included, as
 * integers, then sorts them and splits each into bytes.
 */
#include "platform/Rede.h"

#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace plat {

QList<QByteArray> EnderecosIPv4()
{
    QList<quint32> valores;
    ifaddrs* lista = nullptr;
    if (getifaddrs(&lista) != 0)
        return {};
    for (ifaddrs* i = lista; i; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so this test precedes reading the
        // family.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET)
            continue;
        const auto* sin = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        const quint32 v = ntohl(sin->sin_addr.s_addr);
        if (!valores.contains(v))
            valores.append(v);
    }
    freeifaddrs(lista);
    std::sort(valores.begin(), valores.end());
    QList<QByteArray> r;
    for (quint32 v : valores) {
        QByteArray b(4, '\0');
        b[0] = char((v >> 24) & 0xFF);
        b[1] = char((v >> 16) & 0xFF);
        b[2] = char((v >> 8) & 0xFF);
        b[3] = char(v & 0xFF);
        r.append(b);
    }
    return r;
}

} // namespace plat
