#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstdint>

// The container Setup carries its files in, appended to the program's own bytes:
//
//   program bytes
//   record 1 .. record N    u16 path length, UTF-8 path, u8 flags, u64 size, the bytes
//   index                   N x u64: offset of each record from the payload's start
//   trailer (64 bytes)      magic "TSLNPAK1", u32 version, u32 N, u64 index offset,
//                           u64 payload length (records + index), SHA-256 of every byte
//                           from the payload's start up to the digest itself
//
// Numbers are little-endian. The trailer sits at the very end of the file so the program
// finds it without knowing its own length.
namespace setup::payload_format {

inline constexpr char kMagic[8] = {'T', 'S', 'L', 'N', 'P', 'A', 'K', '1'};
inline constexpr quint32 kVersion = 1;
inline constexpr int kDigestSize = 32;
inline constexpr int kTrailerSize = 8 + 4 + 4 + 8 + 8 + kDigestSize;
// u16 path length + u8 flags + u64 size around the path.
inline constexpr int kRecordHeaderSize = 2 + 1 + 8;
inline constexpr quint8 kFlagExecutable = 0x01;
// Longer paths are refused; the installer's paths are short.
inline constexpr int kMaxPathBytes = 1024;

template <typename T>
void Put(QByteArray& out, T value) {
    const T le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

template <typename T>
T Get(const char* in) {
    return qFromLittleEndian<T>(in);
}

// A path the installer may join to its folder: relative, '/' between non-empty parts, none
// of them "." or "..".
bool IsSafeRelativePath(const QString& path);

}  // namespace setup::payload_format
