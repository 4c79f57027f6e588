// The WebDAV password between sessions: the desktop's secret service through
// libsecret, or nowhere. Nothing here writes a password to a file or a log.
// A build without libsecret (WALLWARD_SECRET_SERVICE off: a phone, a cross build) keeps
// nothing, and the password is asked in each session.
#include "platform/saved_games.h"

#if WALLWARD_SECRET_SERVICE
#include <libsecret/secret.h>

#include <cstdlib>
#endif

namespace ww {

namespace {

#if WALLWARD_SECRET_SERVICE

// Keeps one password per pair of url and user in the desktop's secret service when libsecret is
// compiled in; otherwise a class of the same name refuses every request, so the factory at the end
// serves both builds. In the libsecret variant each operation first asks available(), which probes
// the service once per object and remembers the answer. Save, Lookup and Forget share this schema
// and the same two attributes, so what one stores the others can find. Library errors are freed
// and show up only as a failed or empty result.
const SecretSchema* Schema() {
  // The attribute names must match those passed in the calls below, and the null name ends the
  // list. Changing the schema name or an attribute would leave passwords already stored out of
  // reach.
  static const SecretSchema schema = {"org.wallward.CloudSave",
                                      SECRET_SCHEMA_NONE,
                                      {{"url", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

class SecretServiceStore : public PasswordStore {
 public:
  bool available() override {
    if (checked_) return available_;
    // Set before the probe, so a failure is remembered too: a service that starts later goes
    // unnoticed by this object.
    checked_ = true;
    // Without a session bus libsecret would try to start one; there is nothing to ask.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return available_ = false;
    GError* error = nullptr;
    // Fetched only to see whether the service answers; the reference is ours and is dropped again
    // below.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (error) g_error_free(error);
    available_ = service != nullptr;
    if (service) g_object_unref(service);
    return available_;
  }

  std::optional<std::string> Lookup(const std::string& url, const std::string& user) override {
    if (!available()) return std::nullopt;
    GError* error = nullptr;
    // The attributes are name and value pairs closed by a null. The call blocks until the service
    // replies.
    gchar* found =
        secret_password_lookup_sync(Schema(), nullptr, &error, "url", url.c_str(), "user", user.c_str(), nullptr);
    if (error) g_error_free(error);
    // Null means either no match or an error; the caller gets the same empty result for both.
    if (!found) return std::nullopt;
    // Copied first, because the library's buffer is gone after secret_password_free, which also
    // wipes it.
    std::string password = found;
    secret_password_free(found);
    return password;
  }

  bool Save(const std::string& url, const std::string& user, const std::string& password) override {
    if (!available()) return false;
    GError* error = nullptr;
    std::string label = "Wallward cloud save (" + user + ")";
    // Saving again with the same url and user replaces the stored password instead of adding a
    // second item.
    gboolean ok = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(),
                                             nullptr, &error, "url", url.c_str(), "user", user.c_str(), nullptr);
    if (error) g_error_free(error);
    return ok;
  }

  void Forget(const std::string& url, const std::string& user) override {
    if (!available()) return;
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "url", url.c_str(), "user", user.c_str(), nullptr);
    if (error) g_error_free(error);
  }

 private:
  bool checked_ = false;
  bool available_ = false;
};

#else
class SecretServiceStore : public PasswordStore {
 public:
  bool available() override { return false; }
  std::optional<std::string> Lookup(const std::string&, const std::string&) override { return std::nullopt; }
  bool Save(const std::string&, const std::string&, const std::string&) override { return false; }
  void Forget(const std::string&, const std::string&) override {}
};
#endif

}  // namespace

// Nothing is probed here; the first call that needs the service does that.
std::unique_ptr<PasswordStore> MakeDesktopPasswordStore() { return std::make_unique<SecretServiceStore>(); }

}  // namespace ww
