#include <QCoreApplication>
#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#ifdef ZARVO_TEST_ARAYUZ
#include <QApplication>
#endif

namespace {

std::vector<std::string_view> bol(std::string_view metin, char ayirac) {
    std::vector<std::string_view> parcalar;
    while (!metin.empty()) {
        const auto son = metin.find(ayirac);
        parcalar.push_back(metin.substr(0, son));
        metin = son == std::string_view::npos ? std::string_view{} : metin.substr(son + 1);
    }
    return parcalar;
}

// GoogleTest's patterns: '*' any run of characters, '?' any one.
bool uyar(std::string_view desen, std::string_view ad) {
    if (desen.empty()) {
        return ad.empty();
    }
    if (desen.front() == '*') {
        for (std::size_t i = 0; i <= ad.size(); ++i) {
            if (uyar(desen.substr(1), ad.substr(i))) {
                return true;
            }
        }
        return false;
    }
    return !ad.empty() && (desen.front() == '?' || desen.front() == ad.front()) &&
           uyar(desen.substr(1), ad.substr(1));
}

// A filter as --gtest_filter writes it: positive patterns, then after '-' the negative ones.
bool suzgecUyar(std::string_view suzgec, std::string_view ad) {
    const auto eksi = suzgec.find('-');
    const auto artilar = bol(suzgec.substr(0, eksi), ':');
    const auto eksiler =
        eksi == std::string_view::npos ? std::vector<std::string_view>{} : bol(suzgec.substr(eksi + 1), ':');
    const auto herhangi = [ad](const std::vector<std::string_view>& desenler) {
        for (const auto desen : desenler) {
            if (uyar(desen, ad)) {
                return true;
            }
        }
        return false;
    };
    return (artilar.empty() || herhangi(artilar)) && !herhangi(eksiler);
}

std::string_view dosyaAdi(std::string_view yol) {
    const auto bolu = yol.find_last_of('/');
    return bolu == std::string_view::npos ? yol : yol.substr(bolu + 1);
}

// A test program holds the tests of every file of its folder; --dosyalar=a.cpp,b.cpp keeps those
// of the files named, narrowed further by a --gtest_filter given beside it. A file named that
// holds no test is an error, so that an entry never passes by running nothing.
bool dosyalariSec(std::string_view liste) {
    const auto adlar = bol(liste, ',');
    const std::set<std::string_view> istenen(adlar.begin(), adlar.end());
    std::set<std::string_view> bulunan;
    const std::string onceki = GTEST_FLAG_GET(filter);
    std::string suzgec;
    const auto* birim = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < birim->total_test_suite_count(); ++i) {
        const auto* takim = birim->GetTestSuite(i);
        for (int j = 0; j < takim->total_test_count(); ++j) {
            const auto* test = takim->GetTestInfo(j);
            const auto dosya = dosyaAdi(test->file());
            if (!istenen.contains(dosya)) {
                continue;
            }
            bulunan.insert(dosya);
            const std::string tamAd = std::string(takim->name()) + '.' + test->name();
            if (suzgecUyar(onceki, tamAd)) {
                suzgec += (suzgec.empty() ? "" : ":") + tamAd;
            }
        }
    }
    for (const auto dosya : istenen) {
        if (!bulunan.contains(dosya)) {
            std::cerr << "no test of " << dosya << " is in this program\n";
            return false;
        }
    }
    GTEST_FLAG_SET(filter, suzgec.empty() ? "-*" : suzgec);
    return true;
}

} // namespace

// The tests of the core run inside a QCoreApplication and link no widgets; the tests of the user
// interface, built with ZARVO_TEST_ARAYUZ, get a QApplication (on the offscreen platform that
// CTest sets, or under a virtual X server).
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    constexpr std::string_view dosyalarBayragi = "--dosyalar=";
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).starts_with(dosyalarBayragi)) {
            if (!dosyalariSec(std::string_view(argv[i]).substr(dosyalarBayragi.size()))) {
                return 1;
            }
            std::memmove(argv + i, argv + i + 1, sizeof(char*) * (argc - i));
            --argc;
            break;
        }
    }
#ifdef ZARVO_TEST_ARAYUZ
    const auto uygulama = std::make_unique<QApplication>(argc, argv);
#else
    const auto uygulama = std::make_unique<QCoreApplication>(argc, argv);
#endif
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
