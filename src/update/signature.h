#pragma once

#include <QByteArray>
#include <optional>

namespace update {

// Detached Ed25519 signatures, as the maker's tool writes them and the update checks them.
// A ".sig" file holds the 64 raw bytes of the signature of the exact bytes of its file; keys
// travel as base64 text of their raw bytes (32 for a public key, 64 for a secret key).
struct KeyPair {
    QByteArray publicKey;
    QByteArray secretKey;
};

inline constexpr int kSignatureBytes = 64;

KeyPair MakeKeyPair();
// Empty when the secret key is not a secret key.
QByteArray SignDetached(const QByteArray& data, const QByteArray& secretKey);
// False for a wrong signature, a wrong key and for anything of the wrong length.
bool VerifyDetached(const QByteArray& data, const QByteArray& signature,
                    const QByteArray& publicKey);

// Raw key bytes from base64 text; nothing when the text is not base64 of `expectedBytes`.
std::optional<QByteArray> KeyFromText(const QByteArray& text, int expectedBytes);
QByteArray KeyToText(const QByteArray& key);

inline constexpr int kPublicKeyBytes = 32;
inline constexpr int kSecretKeyBytes = 64;

}  // namespace update
