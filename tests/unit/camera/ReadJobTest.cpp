// SPDX-License-Identifier: GPL-3.0-or-later
// The settings read job and the commands it sends, against the simulator's HTTP side.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "ExpectFields.h"
#include "SimCameraFixture.h"
#include "camera/commands/AccessPointScan.h"
#include "camera/commands/CameraSelection.h"
#include "camera/commands/SettingsRead.h"
#include "camera/wire/RequestFraming.h"
#include "platform/AddressText.h"

namespace orvanta::camera {
namespace {

using testing::SimCameraFixture;
using Settings = std::vector<std::pair<std::string, std::string>>;

// A camera's keys, one "key=value" a line.
Settings Keys(const std::string& text) {
    Settings keys;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        keys.emplace_back(line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
    return keys;
}

const Settings kWirelessCamera = Keys(
    "ModelName=Mervo-71\nVersion=0.9.6.8\nTitleBar=Front door\n"
    "description=Porch, east side\nIPType=0\nIPAddr=192.168.0.98\nNetmask=255.255.255.0\n"
    "Gateway=192.168.0.1\nDNS1=192.168.0.1\nDNS2=9.9.9.9\nWIPType=1\nWIPAddr=192.168.1.98\n"
    "WNetmask=255.255.0.0\nWGateway=192.168.1.1\nWDNS1=192.168.1.2\nWDNS2=192.168.1.3\n"
    "Wireless=1\nWireType=1\nSSID=Home \"net\" 5G\nWireCh=300\nChType=2\nWireSec=3\n"
    "TxRate=54M\nWEPAuthM=1\nWEPMode=1\nWepKeyL=1\nWEPKey0=0123456789\nWEPKey3=abc def\n"
    "WEPKeyE0=4\nWPAKey=correct horse battery\nWPAEnc=2\nWPAPSKeyM=1\nUPnPE=0\n"
    "HttpPort=8080\nSPort=8554\nRTSPPort=-1\nDDNSSrv=ddns.example.net:80\nDDNS=1\n"
    "DDNSUser=dd user\nDDNSPwd=dd pass\nDDNSHost=cam.example.net\nNTPEN=1\n"
    "NTPName=ntp.example.org\nNTPPoll=48\nTimezone=-7\nDate=2026/12/08\nTime=01:02:03\n"
    "cap_wireless=1\ncap_wps=1\ncap_transversal=1\n"
    "ap1=6|00:11:22:33:44:55|Home net|80|Infra|WPA2-PSK|AES\n"
    "ap2=11|00:11:22:33:44:66|Office|40|Infra|WEP|WEP\n"
    "ap3=1|00:11:22:33:44:77|Cafe|7|Adhoc|None|None\n");

Settings With(Settings base, const Settings& more) {
    for (const auto& item : more) base.push_back(item);
    return base;
}

CameraSettings Target(const SimCameraFixture& camera) {
    CameraSettings s = NewCameraSettings();
    SetFieldText(s.cameraAddressText, "127.0.0.1");
    SetFieldText(s.cameraPortText, camera.Port());
    SetFieldText(s.pcAddressText, "192.168.0.10");
    s.pcAddress = inet_addr("192.168.0.10");
    return s;
}

void ExpectEveryField(const CameraSettings& s) {
    testing::ExpectFields(
        s,
        "Version=0.9.6.8|TitleBar=Front door|Desp=Porch, east side|ModelName=Mervo-71|"
        "IPType=0|IPAddr=192.168.0.98|Netmask=255.255.255.0|Gateway=192.168.0.1|"
        "DNS1=192.168.0.1|DNS2=9.9.9.9|WIPType=1|WIPAddr=192.168.1.98|"
        "WNetmask=255.255.0.0|WGateway=192.168.1.1|WDNS1=192.168.1.2|WDNS2=192.168.1.3|"
        "Wireless=1|WireType=1|WireCh=44|ChType=2|WireSec=3|TxRate=54M|WEPAuthM=1|"
        "WEPMode=1|WepKeyL=1|WEPKey0=0123456789|WEPKey1=|WEPKey3=abc def|WEPKeyE0=4|"
        "WPAKey=correct horse battery|WPAEnc=2|WPAPSKeyM=1|UPnPE=0|HttpPort=8080|"
        "SPort=8554|RTSPPort=-1|DDNSSrv=ddns.example.net:80|DDNS=1|DDNSUser=dd user|"
        "DDNSPwd=dd pass|DDNSHost=cam.example.net|NTPEN=1|NTPName=ntp.example.org|"
        "NTPPoll=48|Timezone=-7|Date=2026/12/08|Time=01:02:03");
    EXPECT_STREQ(s.SSID, "Home \"net\" 5G");
    EXPECT_EQ(s.newFeatures, 1);
    EXPECT_EQ(s.WirelessCap, 1);
    EXPECT_EQ(s.WPSCap, 1);
    EXPECT_EQ(s.Transversal, 1);
    EXPECT_EQ(s.apScanDone, 1);
    EXPECT_EQ(s.apCount, 3);
}

TEST(CameraReadJob, PlainCameraFillsTheRecordAndAsksForFreeAddresses) {
    for (const char* lineEnd : {"lf", "crlf"}) {
        SCOPED_TRACE(lineEnd);
        SimCameraFixture camera(With(kWirelessCamera, {{"line_end", lineEnd}}));
        CameraSettings s = Target(camera);
        s.WPS_ACK = 1;  // the camera read before it joined by WPS
        uint32_t askedStart = 0, askedSource = 0;
        int askedCount = 0;
        SettingsReadResult r = RunSettingsRead(s, [&](uint32_t start, uint32_t source, int n) {
            askedStart = start;
            askedSource = source;
            askedCount = n;
            return std::vector<uint32_t>{platform::ParseDottedAddressOr("192.168.0.253", 0),
                                         platform::ParseDottedAddressOr("192.168.0.251", 0)};
        });
        ASSERT_TRUE(r.succeeded) << ResultName(r.error);
        ExpectEveryField(s);
        EXPECT_EQ(s.WPS_ACK, 0);
        ASSERT_EQ(r.accessPoints.size(), 3u);
        EXPECT_STREQ(r.accessPoints[0].ssid, "Home net");
        EXPECT_STREQ(r.accessPoints[0].mac, "00:11:22:33:44:55");
        EXPECT_EQ(r.accessPoints[0].quality, 80);
        EXPECT_STREQ(r.accessPoints[1].security, "WEP");
        EXPECT_EQ(r.accessPoints[2].channel, 1);
        EXPECT_STREQ(r.accessPoints[2].mode, "Adhoc");
        EXPECT_EQ(askedStart, platform::ParseDottedAddressOr("192.168.0.10", 0));
        EXPECT_EQ(askedSource, platform::ParseDottedAddressOr("192.168.0.10", 0));
        EXPECT_EQ(askedCount, 2);
        EXPECT_EQ(r.freeAddresses.size(), 2u);
    }
}

TEST(CameraReadJob, RoadsThroughTheModelTable) {
    bool searched = false;
    auto finder = [&](uint32_t, uint32_t, int) {
        searched = true;
        return std::vector<uint32_t>{};
    };
    {
        // Old firmware: no capability page, no scan, no search; the read still succeeds.
        SimCameraFixture camera(With(kWirelessCamera, {{"Version", "0.9.10.1"}}));
        CameraSettings s = Target(camera);
        SettingsReadResult r = RunSettingsRead(s, finder);
        EXPECT_TRUE(r.succeeded);
        EXPECT_EQ(s.newFeatures, 0);
        EXPECT_EQ(s.WirelessCap, 0);
        EXPECT_EQ(s.apScanDone, 0);
        EXPECT_FALSE(searched);
    }
    {
        // PPPoE chosen: no free-address search. A wired-only camera: no scan.
        SimCameraFixture camera(With(kWirelessCamera, {{"cap_wireless", "0"}}));
        CameraSettings s = Target(camera);
        s.skipAddressCheck = 1;
        SettingsReadResult r = RunSettingsRead(s, finder);
        EXPECT_TRUE(r.succeeded);
        EXPECT_EQ(s.newFeatures, 1);
        EXPECT_EQ(s.apScanDone, 0);
        EXPECT_TRUE(r.accessPoints.empty());
        EXPECT_FALSE(searched);
    }
    {
        // A scan with no access point is a scan all the same.
        SimCameraFixture camera(Settings{{"ModelName", "Quent-9Z"}});
        CameraSettings s = Target(camera);
        s.apCount = 9;
        SettingsReadResult r = RunSettingsRead(s);
        EXPECT_TRUE(r.succeeded);
        EXPECT_EQ(s.apScanDone, 1);
        EXPECT_EQ(s.apCount, 0);
        EXPECT_TRUE(r.accessPoints.empty());
    }
}

TEST(CameraReadJob, SecuredCamera) {
    SimCameraFixture camera(
        With(kWirelessCamera, {{"security", "on"}, {"user", "root"}, {"password", "pass word"}}));
    CameraSettings s = Target(camera);
    // Selecting the camera: the plain system read is refused.
    EXPECT_EQ(CameraCommand(s, "127.0.0.1", camera.Port(), 1, 1, 0), CAM_ERR_UNAUTHORIZED);
    EXPECT_EQ(s.SECUEN, 0);

    SetFieldText(s.userName, "root");
    SetFieldText(s.userPassword, "wrong");
    // A wrong password passes the authenticated read and fails the job's first command.
    EXPECT_EQ(ReadSystemWithAuth(s, "127.0.0.1", camera.Port()), CAM_OK);
    SettingsReadResult r = RunSettingsRead(s);
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.error, CAM_ERR_UNAUTHORIZED);

    SetFieldText(s.userPassword, "pass word");
    ASSERT_EQ(ReadSystemWithAuth(s, "127.0.0.1", camera.Port()), CAM_OK);
    EXPECT_EQ(s.SECUEN, 1);  // learnt from the report: later requests carry the credentials
    r = RunSettingsRead(s);
    ASSERT_TRUE(r.succeeded) << ResultName(r.error);
    ExpectEveryField(s);
    EXPECT_EQ(s.SECUEN, 1);
    EXPECT_EQ(r.accessPoints.size(), 3u);  // the scan carries them too
}

// Selecting a camera as the wizard and the command-line tool both do it.
TEST(CameraSelection, ThreeSystemReadsThenTheCredentialsOnlyWhenRefused) {
    const std::string systemRead = "GET /goform/Parameters?Act=1&Page=1 HTTP/1.0\n";
    auto expectSystemReads = [&](const std::vector<std::string>& requests, size_t count) {
        ASSERT_EQ(requests.size(), count);
        for (const std::string& request : requests) {
            EXPECT_EQ(request.rfind(systemRead, 0), 0u) << request;
            EXPECT_EQ(request.find("Authorization"), std::string::npos) << request;
        }
    };
    int asked = 0;
    auto give = [&asked](const char* user, const char* password) {
        return [&asked, user, password](std::string& u, std::string& p) {
            ++asked;
            u = user;
            p = password;
            return true;
        };
    };

    {
        SimCameraFixture camera(kWirelessCamera);
        CameraSettings s = Target(camera);
        SetFieldText(s.userName, "from before");
        SelectResult r = SelectCamera(s, give("root", "pw"));
        EXPECT_EQ(r.code, CAM_OK);
        EXPECT_FALSE(r.authTried);
        EXPECT_EQ(asked, 0);
        EXPECT_STREQ(s.userName, "");
        EXPECT_STREQ(s.TitleBar, "Front door");
        expectSystemReads(camera.Requests(), 3);
    }

    const Settings secured =
        With(kWirelessCamera, {{"security", "on"}, {"user", "root"}, {"password", "pass word"}});
    {
        SimCameraFixture camera(secured);
        CameraSettings s = Target(camera);
        SelectResult r = SelectCamera(s, give("root", "pass word"));
        EXPECT_EQ(r.code, CAM_OK);
        EXPECT_TRUE(r.authTried);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(s.SECUEN, 1);
        std::vector<std::string> requests = camera.Requests();
        ASSERT_EQ(requests.size(), 4u);
        expectSystemReads({requests.begin(), requests.begin() + 3}, 3);
        EXPECT_EQ(requests[3].rfind(systemRead, 0), 0u);
        EXPECT_NE(requests[3].find("Authorization: Basic cm9vdDpwYXNzIHdvcmQ=\n"),
                  std::string::npos)
            << requests[3];
    }
    for (bool emptySource : {false, true}) {
        SimCameraFixture camera(secured);
        CameraSettings s = Target(camera);
        CredentialSource none = [](std::string&, std::string&) { return false; };
        SelectResult r = SelectCamera(s, emptySource ? CredentialSource{} : none);
        EXPECT_EQ(r.code, CAM_ERR_UNAUTHORIZED);
        EXPECT_FALSE(r.authTried);
        EXPECT_STREQ(s.userName, "");
        expectSystemReads(camera.Requests(), 3);
    }
    {
        // Credentials longer than the record holds are cut, not written past it.
        SimCameraFixture camera(secured);
        CameraSettings s = Target(camera);
        const std::string longName(80, 'u');
        SelectResult r = SelectCamera(s, give(longName.c_str(), longName.c_str()));
        EXPECT_TRUE(r.authTried);
        EXPECT_EQ(std::string(s.userName), longName.substr(0, 63));
        EXPECT_EQ(std::string(s.userPassword), longName.substr(0, 63));
    }
}

TEST(CameraReadJob, CameraFaults) {
    struct Case {
        Settings faults;
        int error;
    };
    const Case cases[] = {
        {{{"fault", "tab_keys"}, {"fault_on", "3"}}, CAM_ERR_INCOMPLETE},
        {{{"fault", "failure"}, {"fault_on", "13"}}, CAM_ERR_FAILURE},
        {{{"fault", "failure"}, {"fault_on", "scan"}}, CAM_OK},  // the scan fails the job alone
        {{{"fault", "close"}}, CAM_ERR_NO_ANSWER},
        {{{"fault", "overlong"}, {"overlong_bytes", "20000"}}, CAM_ERR_TOO_LONG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.faults.front().second + " " + c.faults.back().second);
        SimCameraFixture camera(With(kWirelessCamera, c.faults));
        CameraSettings s = Target(camera);
        SettingsReadResult r = RunSettingsRead(s);
        EXPECT_FALSE(r.succeeded);
        if (c.error == CAM_ERR_NO_ANSWER)  // the request may meet the reset first
            EXPECT_TRUE(r.error == CAM_ERR_NO_ANSWER || r.error == CAM_ERR_SEND ||
                        r.error == CAM_ERR_REFUSED)
                << r.error;
        else
            EXPECT_EQ(r.error, c.error);
    }

    // Faults a careful client rides over: the answer in pieces, wireless keys first.
    for (const Settings& faults :
         {Settings{{"fault", "pieces"}, {"pause_ms", "40"}, {"piece_bytes", "100"}},
          Settings{{"fault", "wireless_first"}}}) {
        SCOPED_TRACE(faults.front().second);
        SimCameraFixture camera(With(kWirelessCamera, faults));
        CameraSettings s = Target(camera);
        SettingsReadResult r = RunSettingsRead(s);
        ASSERT_TRUE(r.succeeded) << ResultName(r.error);
        ExpectEveryField(s);
    }

    // Unknown pages and paths.
    SimCameraFixture camera(kWirelessCamera);
    CameraSettings s = Target(camera);
    EXPECT_EQ(CameraCommand(s, "127.0.0.1", camera.Port(), 1, 99, 0), CAM_ERR_HTTP_NOT_FOUND);
}

// A camera written on Python's stock HTTP server, configured like the simulator's camera.
class PlainPythonCamera {
public:
    explicit PlainPythonCamera(const Settings& settings) {
        char path[] = "/tmp/orvanta-plain-camera-XXXXXX";
        int fd = mkstemp(path);
        if (fd < 0) throw std::runtime_error("mkstemp");
        close(fd);
        config_ = path;
        std::ofstream(config_) << Config(settings);
        std::string command =
            std::string("exec ") + ORVANTA_PYTHON + " " + ORVANTA_PLAIN_CAMERA + " " + config_;
        pipe_ = popen(command.c_str(), "r");
        if (!pipe_) throw std::runtime_error("popen");
        int port = 0;
        if (std::fscanf(pipe_, "%d %d", &port, &pid_) != 2) throw std::runtime_error("no port");
        port_ = std::to_string(port);
    }
    ~PlainPythonCamera() {
        if (pid_ > 0) kill(pid_, SIGTERM);
        pclose(pipe_);
        std::remove(config_.c_str());
    }
    const char* Port() const { return port_.c_str(); }

private:
    static std::string Json(const std::string& text) {
        std::string out = "\"";
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    }
    static std::string Config(const Settings& settings) {
        std::string values, caps, aps, security = "false", user, password;
        for (const auto& [key, value] : settings) {
            if (key.rfind("cap_", 0) == 0) {
                std::string name = key == "cap_wireless" ? "Wireless"
                                   : key == "cap_wps"    ? "WPS"
                                                         : "Transversal";
                caps += (caps.empty() ? "" : ", ") + Json(name) + ": " + Json(value);
            } else if (key.rfind("ap", 0) == 0 && key.size() > 2 && isdigit(key[2])) {
                std::string row, field;
                for (char c : value + "|") {
                    if (c != '|') {
                        field += c;
                        continue;
                    }
                    row += (row.empty() ? "" : ", ") + Json(field);
                    field.clear();
                }
                aps += (aps.empty() ? "[" : ", [") + row + "]";
            } else if (key == "security") {
                security = value == "on" ? "true" : "false";
            } else if (key == "user") {
                user = value;
            } else if (key == "password") {
                password = value;
            } else {
                values += (values.empty() ? "" : ", ") + Json(key == "description" ? "Desp" : key) +
                          ": " + Json(value);
            }
        }
        return "{\"values\": {" + values + "}, \"caps\": {" + caps + "}, \"aps\": [" + aps +
               "], \"security\": " + security + ", \"user\": " + Json(user) +
               ", \"password\": " + Json(password) + "}";
    }

    std::string config_, port_;
    FILE* pipe_ = nullptr;
    int pid_ = -1;
};

// The client reads a camera served by code nobody here wrote exactly as it reads the simulator.
TEST(CameraReadJob, APlainPythonCameraReadsLikeTheSimulator) {
    const Settings secured =
        With(kWirelessCamera, {{"security", "on"}, {"user", "root"}, {"password", "pw"}});
    for (const Settings& settings : {kWirelessCamera, secured}) {
        SimCameraFixture sim(settings);
        PlainPythonCamera plain(settings);
        CameraSettings records[2];
        std::vector<AccessPoint> lists[2];
        const char* ports[2] = {sim.Port(), plain.Port()};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "simulator" : "python");
            CameraSettings& s = records[i];
            std::memset(&s, 0, sizeof s);  // padding too, for the comparison below
            s.keepConnecting = 1;
            SetFieldText(s.cameraAddressText, "127.0.0.1");
            SetFieldText(s.cameraPortText, ports[i]);
            int code = CameraCommand(s, "127.0.0.1", ports[i], 1, 1, 0);
            if (code == CAM_ERR_UNAUTHORIZED) {
                SetFieldText(s.userName, "root");
                SetFieldText(s.userPassword, "pw");
                code = ReadSystemWithAuth(s, "127.0.0.1", ports[i]);
            }
            ASSERT_EQ(code, CAM_OK);
            SettingsReadResult r = RunSettingsRead(s);
            ASSERT_TRUE(r.succeeded) << ResultName(r.error);
            ExpectEveryField(s);
            lists[i] = r.accessPoints;
            std::memset(s.cameraPortText, 0, sizeof s.cameraPortText);
            EXPECT_EQ(CameraCommand(s, "127.0.0.1", ports[i], 1, 77, 0), CAM_ERR_HTTP_NOT_FOUND);
        }
        EXPECT_EQ(std::memcmp(&records[0], &records[1], sizeof records[0]), 0);
        ASSERT_EQ(lists[0].size(), lists[1].size());
        for (size_t k = 0; k < lists[0].size(); ++k)
            EXPECT_EQ(std::memcmp(&lists[0][k], &lists[1][k], sizeof lists[0][k]), 0) << k;
    }
}

}  // namespace
}  // namespace orvanta::camera
