#include "sirali_yazim.h"

#include <algorithm>

namespace {

// Three writers keep up with one thread stepping SQLite (a row costs it about as much to
// step as to write); the machine is shared with the client and the other requests.
constexpr int ISCI_SAYISI = 3;
// Pieces on their way at most: the workers never wait for the reader, and the memory stays
// that of a few pieces when the client reads slower than we write.
constexpr size_t YOLDAKI_EN_COK = 2 * ISCI_SAYISI + 2;

} // namespace

std::atomic<int> SiraliYazim::test_parca_boyu{0};

SiraliYazim::SiraliYazim(JsonYazici& y) : y_(y) {}

SiraliYazim::~SiraliYazim() { durdur(); }

void SiraliYazim::durdur()
{
    {
        const std::lock_guard<std::mutex> k(m_);
        dur_ = true;
    }
    is_var_.notify_all();
    for (std::thread& t : isciler_)
        t.join();
    isciler_.clear();
}

void SiraliYazim::calis()
{
    for (;;) {
        Is* is = nullptr;
        QByteArray metin;
        {
            std::unique_lock<std::mutex> k(m_);
            is_var_.wait(k, [this] { return dur_ || !bekleyen_.empty(); });
            if (dur_)
                return;
            is = bekleyen_.front();
            bekleyen_.pop_front();
            if (!metinler_.empty()) {
                metin = std::move(metinler_.back());
                metinler_.pop_back();
            }
        }
        std::exception_ptr hata;
        try {
            JsonYazici j;
            j.bellek_ver(std::move(metin));
            j.dizi_ac();
            is->yaz(j);
            metin = j.al();
        } catch (...) {
            hata = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> k(m_);
            is->metin = std::move(metin);
            is->hata = hata;
            is->bitti = true;
        }
        bitti_.notify_all();
    }
}

void SiraliYazim::ekle(std::function<void(JsonYazici&)> yaz, std::function<void()> sonra)
{
    if (isciler_.empty()) {
        isciler_.reserve(ISCI_SAYISI);
        for (int i = 0; i < ISCI_SAYISI; ++i)
            isciler_.emplace_back([this] { calis(); });
    }
    auto is = std::make_unique<Is>();
    is->yaz = std::move(yaz);
    is->sonra = std::move(sonra);
    {
        const std::lock_guard<std::mutex> k(m_);
        bekleyen_.push_back(is.get());
        sira_.push_back(std::move(is));
    }
    is_var_.notify_one();
    teslim_et(false);
    for (;;) {
        {
            const std::lock_guard<std::mutex> k(m_);
            if (sira_.size() < YOLDAKI_EN_COK)
                return;
        }
        teslim_et(true);
    }
}

void SiraliYazim::bitir()
{
    for (;;) {
        {
            const std::lock_guard<std::mutex> k(m_);
            if (sira_.empty())
                return;
        }
        teslim_et(true);
    }
}

// The finished pieces at the head, handed on in order; with `onundekini_bekle` at least the
// first one (waiting for it). The text goes on outside the lock: sending may wait for the
// client.
void SiraliYazim::teslim_et(bool onundekini_bekle)
{
    for (;;) {
        std::unique_ptr<Is> is;
        {
            std::unique_lock<std::mutex> k(m_);
            if (onundekini_bekle)
                bitti_.wait(k, [this] { return sira_.empty() || sira_.front()->bitti; });
            if (sira_.empty() || !sira_.front()->bitti)
                return;
            is = std::move(sira_.front());
            sira_.pop_front();
        }
        onundekini_bekle = false;
        if (is->hata)
            std::rethrow_exception(is->hata);
        // The worker's text opens a list of its own: its values go into ours.
        y_.parca(QByteArrayView(is->metin).sliced(1));
        if (is->sonra)
            is->sonra();
        is->metin.resize(0);
        const std::lock_guard<std::mutex> k(m_);
        metinler_.push_back(std::move(is->metin));
    }
}
