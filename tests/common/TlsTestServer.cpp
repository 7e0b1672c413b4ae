// Loopback TLS server on OpenSSL's blocking API, one connection at a time.
#include "TlsTestServer.h"

#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/time.h>

namespace testnet {

// Overrides every verification result, so any certificate the client sends is accepted and its
// name recorded.
static int AcceptAnyClient(int, X509_STORE_CTX *)
{
    return 1;
}

TlsTestServer::TlsTestServer(const TlsServerOptions &options) : options_(options)
{
    ctx_ = SSL_CTX_new(TLS_server_method());
    if (ctx_ == nullptr || SSL_CTX_use_certificate(ctx_, options.identity->cert.get()) != 1 ||
        SSL_CTX_use_PrivateKey(ctx_, options.identity->key.get()) != 1)
        throw std::runtime_error("TLS server context");
    for (X509 *extra : options.chain) {
        // The context takes ownership of each extra certificate, so the added reference leaves the
        // caller's pointer valid.
        X509_up_ref(extra);
        SSL_CTX_add_extra_chain_cert(ctx_, extra);
    }
    if (options.clientCa != nullptr) {
        // Names this CA in the certificate request sent to the client.
        SSL_CTX_add_client_CA(ctx_, options.clientCa);
        int mode = SSL_VERIFY_PEER | (options.requireClientCert ? SSL_VERIFY_FAIL_IF_NO_PEER_CERT : 0);
        SSL_CTX_set_verify(ctx_, mode, AcceptAnyClient);
    }
    // Built last, because serve() uses ctx_ as soon as a connection arrives.
    server_ =
        std::make_unique<LoopbackServer>([this](int fd, const std::atomic<bool> &stopping) { serve(fd, stopping); });
}

TlsTestServer::~TlsTestServer()
{
    // Stops the connection thread first, so that no serve() call uses the context after it is
    // freed.
    server_.reset();
    SSL_CTX_free(ctx_);
}

std::string TlsTestServer::lastClientName()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return clientName_;
}

static std::string CommonName(X509 *cert)
{
    // Empty when the client sent no certificate; longer names are cut to the buffer.
    char name[256] = "";
    if (cert != nullptr)
        X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, name, sizeof(name));
    return name;
}

void TlsTestServer::serve(int fd, const std::atomic<bool> &stopping)
{
    // Blocking I/O with a bound, so that a client that gives up cannot hang the server.
    timeval limit{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    SSL *ssl = SSL_new(ctx_);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
        handshakes_++;
        // Returns a counted reference, or null without a client certificate; it is freed below.
        X509 *peer = SSL_get1_peer_certificate(ssl);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            clientName_ = CommonName(peer);
        }
        X509_free(peer);
        if (options_.action == TlsServerOptions::Echo) {
            char buffer[4096];
            size_t got = 0;
            // SSL_pending is checked first because already decrypted bytes cannot wake the socket
            // wait. The loop ends on a stop request, after 60 seconds idle, on a failed read or
            // close, or on a failed write.
            while (!stopping && (SSL_pending(ssl) > 0 || WaitReadable(fd, stopping, 60000)) &&
                   SSL_read_ex(ssl, buffer, sizeof(buffer), &got) == 1) {
                size_t sent = 0;
                if (SSL_write_ex(ssl, buffer, got, &sent) != 1)
                    break;
            }
        } else {
            size_t sent = 0;
            if (!options_.greeting.empty())
                SSL_write_ex(ssl, options_.greeting.data(), options_.greeting.size(), &sent);
            // Sends the close notification, then gives the client up to 2 seconds to read before
            // the socket closes.
            SSL_shutdown(ssl);
            WaitReadable(fd, stopping, 2000);
        }
    }
    SSL_free(ssl);
    // Clears the thread's error queue, so that errors from a failed handshake do not show up in
    // later OpenSSL calls.
    ERR_clear_error();
}

} // namespace testnet
