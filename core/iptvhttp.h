#pragma once

#include "apperror.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFuture>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <vector>

class QNetworkAccessManager;
class QThread;

// The HTTP client. Provider servers are reached only through its own session
// (fixed headers, bounded waits, nothing kept on disk); the configuration service
// through a separate plain session. TLS certificates and host names are verified
// and no redirect may lead from https to http.
//
// Call it from the main thread. The transfers, and the copying of large bodies
// into one buffer, run on the client's own network thread, so a 100 MB answer
// never stalls the interface; callers parse the bodies on worker threads.
class IptvHTTP : public QObject
{
    Q_OBJECT
public:
    // Waiting bounds. Tests shorten them; the defaults are the product's.
    struct Limits
    {
        std::chrono::milliseconds providerIdle{25000};  // no byte moved for this long
        std::chrono::milliseconds providerTotal{45000}; // the whole request
        // A whole sign-in, over every address and path it tries: a server that
        // trickles its answer must not hold the sign-in screen for minutes.
        std::chrono::milliseconds signInTotal{45000};
        std::chrono::milliseconds configIdle{60000};
        // Only stops a body that trickles forever; a working service answers in seconds.
        std::chrono::milliseconds configTotal{240000};
        // A whole provider lookup, which the user waits for on the sign-in screen
        // (and at start-up behind the splash).
        std::chrono::milliseconds lookupTotal{30000};
        // Guards memory against an answer that never ends; real catalogues stay far below.
        qint64 maxBodyBytes = qint64(1) << 30;
        // The same for all answers in flight together (the catalogue load asks for
        // six at once): past it the largest of them fails.
        qint64 maxBytesInFlight = qint64(1) << 30;
    };

    // The one instance, made on first use and never released.
    [[nodiscard]] static IptvHTTP &shared();

    // GET on a provider server: the body of a 2xx answer (also of a non-HTTP
    // answer); 401/403 fail with loginIncorrect, any other status and every
    // transport failure with loginConnect. The body carries the JSON reader's padding.
    [[nodiscard]] QCoro::Task<Result<QByteArray>> getData(QUrl url);
    // getData, telling also whether the secure channel itself failed (a refused
    // certificate, or a refused redirect from https to http): such a request must
    // not then be sent in clear. A handshake that fails without a word about the
    // certificate is what a plain-http port looks like and does not count.
    struct ProviderReply
    {
        Result<QByteArray> body;
        bool secureChannelFailed = false;
    };
    // `deadline` ends the request sooner than its own bound (the caller's overall
    // deadline); one that has passed fails at once without a request.
    [[nodiscard]] QCoro::Task<ProviderReply> getProviderData(QUrl url,
                                                             QDeadlineTimer deadline = QDeadlineTimer::Forever);
    // GET on the configuration service: the body whatever the status, and the
    // status (0: none came); a failed transfer (no connection, time-out, TLS)
    // fails with loginConnect.
    struct ConfigReply
    {
        Result<QByteArray> body;
        int status = 0;
    };
    [[nodiscard]] QCoro::Task<ConfigReply> getJSONData(QUrl url, QDeadlineTimer deadline = QDeadlineTimer::Forever);

    [[nodiscard]] Limits limits() const { return m_limits; }
    void setLimits(const Limits &limits) { m_limits = limits; }

    struct Fetched;
    struct Transfer;

private:
    IptvHTTP();
    enum class Session { provider, plain };
    QFuture<Fetched> start(Session which, QNetworkRequest request, std::chrono::milliseconds total);
    // Network thread only: the provider session is made by the first provider request.
    QNetworkAccessManager *manager(Session which);
    // Network thread only: the bytes an unfinished transfer holds stop counting.
    void release(Transfer *transfer);
    // Network thread only: fails a transfer that holds too much.
    void drop(Transfer *transfer);

    QThread *m_thread = nullptr;
    QObject *m_worker = nullptr; // lives in m_thread; requests start from its context
    QNetworkAccessManager *m_session = nullptr;
    QNetworkAccessManager *m_plain = nullptr;
    Limits m_limits;
    // Network thread only: the unfinished transfers and the bytes they hold.
    std::vector<Transfer *> m_transfers;
    qint64 m_bytesInFlight = 0;
};
