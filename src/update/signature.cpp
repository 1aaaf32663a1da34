/*
 * Makes Ed25519 keys and signatures and checks them through libsodium. The library works on raw
 * pointers with fixed lengths, so the functions check or allocate the exact sizes before they call
 * it. They also start it through InitialiseOnce, so callers need no set-up of their own.
 */
#include "update/signature.h"

#include <sodium.h>

#include <stdexcept>

namespace update {

namespace {

// The header states these sizes itself, so its users need not include sodium.h; a mismatch stops
// the build.
static_assert(crypto_sign_PUBLICKEYBYTES == kPublicKeyBytes);
static_assert(crypto_sign_SECRETKEYBYTES == kSecretKeyBytes);
static_assert(crypto_sign_BYTES == kSignatureBytes);

void InitialiseOnce() {
    // Safe to call again; fails only when the system gives no random source.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

const unsigned char* Bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

}  // namespace

KeyPair MakeKeyPair() {
    InitialiseOnce();
    KeyPair pair{QByteArray(kPublicKeyBytes, '\0'), QByteArray(kSecretKeyBytes, '\0')};
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

QByteArray SignDetached(const QByteArray& data, const QByteArray& secretKey) {
    if (secretKey.size() != kSecretKeyBytes) return {};
    InitialiseOnce();
    QByteArray signature(kSignatureBytes, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, Bytes(data),
                         static_cast<unsigned long long>(data.size()), Bytes(secretKey));
    return signature;
}

bool VerifyDetached(const QByteArray& data, const QByteArray& signature,
                    const QByteArray& publicKey) {
    if (signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes) return false;
    InitialiseOnce();
    // libsodium returns 0 for a valid signature and -1 otherwise.
    return crypto_sign_verify_detached(Bytes(signature), Bytes(data),
                                       static_cast<unsigned long long>(data.size()),
                                       Bytes(publicKey)) == 0;
}

std::optional<QByteArray> KeyFromText(const QByteArray& text, int expectedBytes) {
    // Trimming lets a key text end in a line feed; a character outside base64 within it fails the
    // decoding. A 32-byte key is 44 characters of text, a 64-byte key 88.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != expectedBytes) return std::nullopt;
    return decoded.decoded;
}

QByteArray KeyToText(const QByteArray& key) {
    return key.toBase64();
}

}  // namespace update
