/*
 * Drives the player library behind the Oynatici interface. The constructor creates and configures
 * a handle, observes properties and installs a wakeup callback; that callback queues _bosalt on
 * the object's thread, which drains the event queue into _olayGeldi, _ozellikGeldi and
 * _yanitGeldi. Commands, property reads and writes are sent asynchronously under a request id, and
 * their replies come back through _bosalt with the same id; a request that cannot be sent is
 * answered through a queued _basarisiz instead. If the library or handle is missing, _tutamac
 * stays null and every request fails this way.
 */
#include "app/oynatici/mpv_oynatici.h"

#include "app/oynatici/acilis_olcer.h"
#include "app/oynatici/mpv_adlari.h"
#include "app/oynatici/mpv_kitapligi.h"
#include "app/oynatici/video_gorunumu.h"
#include "app/veri/oynatici_secenekleri.h"
#include "platform/gorev.h"

#include <deque>

namespace zarvo {

namespace {

// Copies the node recursively, so the result outlives the library's event; arrays become lists,
// maps become QVariantMaps, and any other format becomes an invalid QVariant.
QVariant dugumdenDegere(const mpv_node& dugum) {
    switch (dugum.format) {
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(dugum.u.string);
    case MPV_FORMAT_FLAG:
        return bool(dugum.u.flag);
    case MPV_FORMAT_INT64:
        return qlonglong(dugum.u.int64);
    case MPV_FORMAT_DOUBLE:
        return dugum.u.double_;
    case MPV_FORMAT_NODE_ARRAY: {
        QVariantList liste;
        for (int i = 0; i < dugum.u.list->num; ++i) {
            liste.append(dugumdenDegere(dugum.u.list->values[i]));
        }
        return liste;
    }
    case MPV_FORMAT_NODE_MAP: {
        QVariantMap harita;
        for (int i = 0; i < dugum.u.list->num; ++i) {
            harita.insert(QString::fromUtf8(dugum.u.list->keys[i]), dugumdenDegere(dugum.u.list->values[i]));
        }
        return harita;
    }
    default:
        return {};
    }
}

// A command's map as a node; the node's texts and lists live in `depo` as long as it does.
class KomutDugumu {
public:
    explicit KomutDugumu(const QVariantMap& harita) { _dugum = _yap(harita); }
    mpv_node* dugum() { return &_dugum; }

private:
    // Maps become node maps and bools become flags; anything else, numbers included, is sent as
    // its toString text, so 5 goes as "5".
    mpv_node _yap(const QVariant& deger) {
        mpv_node d{};
        if (deger.typeId() == QMetaType::QVariantMap) {
            const auto harita = deger.toMap();
            auto& liste = _listeler.emplace_back();
            auto& anahtarlar = _anahtarlar.emplace_back();
            // The reference stays valid through the recursive _yap calls below, because
            // emplace_back on a deque leaves existing elements in place.
            auto& degerler = _degerler.emplace_back();
            for (auto it = harita.begin(); it != harita.end(); ++it) {
                anahtarlar.push_back(_metin(it.key()));
                degerler.push_back(_yap(it.value()));
            }
            liste.num = int(degerler.size());
            // data() is taken only after the loop, since push_back may have moved the vectors'
            // storage.
            liste.values = degerler.data();
            liste.keys = anahtarlar.data();
            d.format = MPV_FORMAT_NODE_MAP;
            d.u.list = &liste;
        } else if (deger.typeId() == QMetaType::Bool) {
            d.format = MPV_FORMAT_FLAG;
            d.u.flag = deger.toBool();
        } else {
            d.format = MPV_FORMAT_STRING;
            d.u.string = _metin(deger.toString());
        }
        return d;
    }
    // The QByteArray stays put in the deque, and its data() ends with a null byte, as the library
    // needs.
    char* _metin(const QString& metin) { return _metinler.emplace_back(metin.toUtf8()).data(); }

    mpv_node _dugum{};
    std::deque<QByteArray> _metinler;
    std::deque<mpv_node_list> _listeler;
    std::deque<std::vector<char*>> _anahtarlar;
    std::deque<std::vector<mpv_node>> _degerler;
};

// data points to a value of the stated format; MPV_FORMAT_NONE means the property has no value,
// and that gives an invalid QVariant.
QVariant ozellikDegeri(const mpv_event_property& ozellik) {
    switch (ozellik.format) {
    case MPV_FORMAT_FLAG:
        return bool(*static_cast<int*>(ozellik.data));
    case MPV_FORMAT_INT64:
        return qlonglong(*static_cast<int64_t*>(ozellik.data));
    case MPV_FORMAT_DOUBLE:
        return *static_cast<double*>(ozellik.data);
    case MPV_FORMAT_STRING:
        return QString::fromUtf8(*static_cast<char**>(ozellik.data));
    case MPV_FORMAT_NODE:
        return dugumdenDegere(*static_cast<mpv_node*>(ozellik.data));
    default:
        return {}; // none: the property has no value now
    }
}

// Any other reason, such as quit or redirect, becomes diger.
BitisNedeni bitisNedeni(mpv_end_file_reason neden) {
    switch (neden) {
    case MPV_END_FILE_REASON_EOF:
        return BitisNedeni::son;
    case MPV_END_FILE_REASON_STOP:
        return BitisNedeni::durduruldu;
    case MPV_END_FILE_REASON_ERROR:
        return BitisNedeni::hata;
    default:
        return BitisNedeni::diger;
    }
}

} // namespace

MpvOynatici::MpvOynatici(int arabellekMiB, const SiraliMetinHaritasi& ekAyarlar, QObject* ebeveyn)
    : Oynatici(ebeveyn), _mpv(mpvIslevleri()) {
    mpv_handle* tutamac = _mpv ? _mpv->create() : nullptr;
    if (!tutamac) {
        return;
    }
    const QByteArray tampon =
        QByteArray::number(std::clamp(qint64(arabellekMiB), enAzArabellekMiB, enFazlaArabellekMiB) * 1048576);
    _mpv->set_option_string(tutamac, mpv::tamponBaytlari, tampon.constData());
    _mpv->set_option_string(tutamac, mpv::geriTamponBaytlari, tampon.constData());
    _mpv->set_option_string(tutamac, mpv::videoCikisi, "libmpv");
    // auto-safe lets the library choose hardware decoding only among the methods it treats as
    // reliable.
    _mpv->set_option_string(tutamac, mpv::donanimCozme, "auto-safe");
    // Subtitles in white on black at 60 %.
    _mpv->set_option_string(tutamac, mpv::altyaziRengi, "#FFFFFFFF");
    _mpv->set_option_string(tutamac, mpv::altyaziZemini, "#99000000");
    _mpv->set_option_string(tutamac, mpv::altyaziKenari, "0");
    for (const auto& [ad, deger] : ekAyarlar) {
        _mpv->set_option_string(tutamac, ad.toUtf8().constData(), deger.toUtf8().constData());
    }
    // Last, so nothing set before can undo them; a player that refuses one is not used.
    bool sabitler = true;
    // Every fixed option is tried even after one fails; the call comes before && so it is never
    // short-circuited.
    for (const auto& [ad, deger] : oynaticiSabitAyarlari()) {
        sabitler =
            _mpv->set_option_string(tutamac, ad.toUtf8().constData(), deger.toUtf8().constData()) >= 0 &&
            sabitler;
    }
    // A refused fixed option or a failed initialize destroys the handle, and _tutamac stays null.
    if (!sabitler || _mpv->initialize(tutamac) < 0) {
        _mpv->terminate_destroy(tutamac);
        return;
    }
    _tutamac = tutamac;
    // Errors, and the network layer's warnings that carry an HTTP status (it reports a refused
    // request only as a warning).
    _mpv->request_log_messages(_tutamac, "warn");
    // Every format named: a new one is warned about here instead of being followed as a node.
    const auto bicimi = [](Bicim bicim) {
        switch (bicim) {
        case Bicim::bayrak:
            return MPV_FORMAT_FLAG;
        case Bicim::tamsayi:
            return MPV_FORMAT_INT64;
        case Bicim::ondalik:
            return MPV_FORMAT_DOUBLE;
        case Bicim::metin:
            return MPV_FORMAT_STRING;
        case Bicim::dugum:
            return MPV_FORMAT_NODE;
        }
        return MPV_FORMAT_NODE;
    };
    // Observation ids start at 1 and follow the order of gozlenenler.
    quint64 kimlik = 0;
    for (const auto& gozlem : gozlenenler()) {
        _mpv->observe_property(_tutamac, ++kimlik, gozlem.ad, bicimi(gozlem.bicim));
    }
    // The wakeup is installed last, so no drain runs before set-up is done.
    _mpv->set_wakeup_callback(_tutamac, &MpvOynatici::_uyandir, this);
}

MpvOynatici::~MpvOynatici() {
    // The render context goes before the handle.
    delete _gorunum.data();
    if (!_tutamac) {
        return;
    }
    // Clearing the wakeup first stops any new drain from being queued for an object that is going
    // away.
    _mpv->set_wakeup_callback(_tutamac, nullptr, nullptr);
    _bekleyenleriBirak();
    mpv_handle* tutamac = std::exchange(_tutamac, nullptr);
    // terminate_destroy can block until the library's threads stop, so it runs on the background
    // pool; the lambda captures only the handle and the function table, not this.
    arkaPlanHavuzu().start([tutamac, mpv = _mpv] { mpv->terminate_destroy(tutamac); });
}

QWidget* MpvOynatici::goruntuOlustur(QWidget* ebeveyn) {
    // The view is made once; later calls return it whatever parent they pass.
    if (!_gorunum) {
        _gorunum = new VideoGorunumu(_mpv, _tutamac, ebeveyn);
    }
    return _gorunum;
}

void MpvOynatici::_uyandir(void* oynatici) {
    // From one of the library's threads: one drain at a time is queued.
    auto* o = static_cast<MpvOynatici*>(oynatici);
    // exchange returns the old flag, so only the first wakeup since the last drain began queues a
    // new one.
    if (!o->_bosaltmaSirada.exchange(true)) {
        QMetaObject::invokeMethod(o, &MpvOynatici::_bosalt, Qt::QueuedConnection);
    }
}

// Both a missing handle and a refused send are reported as MPV_ERROR_UNINITIALIZED.
void MpvOynatici::_basarisiz(quint64 kimlik) {
    // Answered from the event loop, never inside the request.
    QMetaObject::invokeMethod(
        this, [this, kimlik] { _yanitGeldi(kimlik, MPV_ERROR_UNINITIALIZED); }, Qt::QueuedConnection);
}

void MpvOynatici::_komutGonder(quint64 kimlik, const QVariantMap& komut) {
    KomutDugumu dugum(komut);
    if (!_tutamac || _mpv->command_node_async(_tutamac, kimlik, dugum.dugum()) < 0) {
        _basarisiz(kimlik);
    }
}

void MpvOynatici::_okumaGonder(quint64 kimlik, const QString& ad) {
    if (!_tutamac ||
        _mpv->get_property_async(_tutamac, kimlik, ad.toUtf8().constData(), MPV_FORMAT_STRING) < 0) {
        _basarisiz(kimlik);
    }
}

void MpvOynatici::_yazmaGonder(quint64 kimlik, const QString& ad, const QString& deger) {
    // The buffer must outlive the call, because the library is given the address of a char* into
    // it.
    QByteArray metin = deger.toUtf8();
    char* veri = metin.data();
    if (!_tutamac ||
        _mpv->set_property_async(_tutamac, kimlik, ad.toUtf8().constData(), MPV_FORMAT_STRING, &veri) < 0) {
        _basarisiz(kimlik);
    }
}

void MpvOynatici::_bosalt() {
    // The flag is cleared before draining, so a wakeup that arrives during the loop queues another
    // drain instead of being lost.
    _bosaltmaSirada = false;
    // A handler called below may delete this object; the QPointer is checked before any member is
    // touched again.
    QPointer self(this);
    while (self && _tutamac) {
        // A timeout of 0 never blocks; an empty queue returns MPV_EVENT_NONE.
        mpv_event* olay = _mpv->wait_event(_tutamac, 0);
        if (olay->event_id == MPV_EVENT_NONE) {
            break;
        }
        switch (olay->event_id) {
        case MPV_EVENT_LOG_MESSAGE: {
            const auto* ileti = static_cast<mpv_event_log_message*>(olay->data);
            // Larger levels are less severe, so anything past error, that is the requested
            // warnings, is dropped unless its text carries an HTTP status.
            if (ileti->log_level > MPV_LOG_LEVEL_ERROR && !httpDurumuVar(QString::fromUtf8(ileti->text))) {
                break;
            }
            const QString metin = QString::fromUtf8(ileti->prefix) + QStringLiteral(": ") +
                                  QString::fromUtf8(ileti->text).trimmed();
            _olayGeldi({OynaticiOlayTuru::gunluk, BitisNedeni::diger, 0, metin});
            break;
        }
        case MPV_EVENT_START_FILE: {
            const auto* baslangic = static_cast<mpv_event_start_file*>(olay->data);
            _olayGeldi(
                {OynaticiOlayTuru::dosyaBasladi, BitisNedeni::diger, baslangic->playlist_entry_id, {}});
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            _olayGeldi({OynaticiOlayTuru::dosyaYuklendi});
            break;
        case MPV_EVENT_END_FILE: {
            const auto* bitis = static_cast<mpv_event_end_file*>(olay->data);
            // Only an end caused by an error carries the library's error text.
            const QString metin = bitis->reason == MPV_END_FILE_REASON_ERROR
                                      ? QString::fromUtf8(_mpv->error_string(bitis->error))
                                      : QString();
            _olayGeldi(
                {OynaticiOlayTuru::dosyaBitti, bitisNedeni(bitis->reason), bitis->playlist_entry_id, metin});
            break;
        }
        case MPV_EVENT_VIDEO_RECONFIG:
            _olayGeldi({OynaticiOlayTuru::videoAyarlandi});
            break;
        case MPV_EVENT_IDLE:
            _olayGeldi({OynaticiOlayTuru::bosta});
            break;
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* ozellik = static_cast<mpv_event_property*>(olay->data);
            _ozellikGeldi(QString::fromUtf8(ozellik->name), ozellikDegeri(*ozellik));
            break;
        }
        case MPV_EVENT_GET_PROPERTY_REPLY: {
            const auto* ozellik = static_cast<mpv_event_property*>(olay->data);
            // A failed read is passed on with an invalid value, since the property data is then
            // not filled.
            _yanitGeldi(olay->reply_userdata, olay->error,
                        olay->error < 0 ? QVariant() : ozellikDegeri(*ozellik));
            break;
        }
        case MPV_EVENT_SET_PROPERTY_REPLY:
            _yanitGeldi(olay->reply_userdata, olay->error);
            break;
        case MPV_EVENT_COMMAND_REPLY: {
            const auto* komut = static_cast<mpv_event_command*>(olay->data);
            _yanitGeldi(olay->reply_userdata, olay->error,
                        olay->error < 0 ? QVariant() : dugumdenDegere(komut->result));
            break;
        }
        default:
            break;
        }
    }
}

} // namespace zarvo
