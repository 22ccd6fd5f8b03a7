// The libdbus functions the engine calls, each forwarding to libdbus opened at first use.

#include "engine/platform/desktop/DbusLibrary.h"

#include <dbus/dbus.h>

#include <cstdarg>

#include "engine/platform/desktop/SharedLibrary.h"

namespace {

// One library object serves every forwarder and DbusAvailable; it is constructed on the first
// call.
engine::SharedLibrary& Dbus() {
    static engine::SharedLibrary library("libdbus-1.so.3");
    return library;
}

// F supplies only the pointer type to cast to and `name` the symbol to look up. F itself is the
// forwarder in this file, so calling it instead would recurse.
template <auto F>
decltype(F) Real(const char* name) {
    return engine::SharedLibrary::Real<F>(Dbus(), name);
}

}  // namespace

// The forwarders call through the looked-up pointer with no failure path of their own, so this is
// where a caller learns that libdbus cannot be used.
bool engine::DbusAvailable(std::string* error) {
    return Dbus().Available(error);
}

extern "C" {

// Defined under libdbus's own name with C linkage, so engine calls bind here and the signature
// must match the header's. `__func__` doubles as the symbol name, which is why each lookup sits
// directly in its own function: renaming one, or moving the lookup into a helper or lambda, would
// ask for another symbol.
void dbus_error_init(DBusError* error) {
    Real<dbus_error_init>(__func__)(error);
}

void dbus_error_free(DBusError* error) {
    Real<dbus_error_free>(__func__)(error);
}

DBusConnection* dbus_connection_open_private(const char* address, DBusError* error) {
    return Real<dbus_connection_open_private>(__func__)(address, error);
}

dbus_bool_t dbus_bus_register(DBusConnection* connection, DBusError* error) {
    return Real<dbus_bus_register>(__func__)(connection, error);
}

// Registering on the bus turns exit-on-disconnect on, so a process that must outlive the bus
// passes false after dbus_bus_register.
void dbus_connection_set_exit_on_disconnect(DBusConnection* connection, dbus_bool_t exit_on_disconnect) {
    Real<dbus_connection_set_exit_on_disconnect>(__func__)(connection, exit_on_disconnect);
}

// A private connection has to be closed before its last reference is dropped: close first, then
// unref.
void dbus_connection_close(DBusConnection* connection) {
    Real<dbus_connection_close>(__func__)(connection);
}

void dbus_connection_unref(DBusConnection* connection) {
    Real<dbus_connection_unref>(__func__)(connection);
}

void dbus_connection_flush(DBusConnection* connection) {
    Real<dbus_connection_flush>(__func__)(connection);
}

// Sending leaves the caller's reference to `message` in place, so the caller still has to unref
// it.
dbus_bool_t dbus_connection_send(DBusConnection* connection, DBusMessage* message,
                                 dbus_uint32_t* client_serial) {
    return Real<dbus_connection_send>(__func__)(connection, message, client_serial);
}

DBusMessage* dbus_connection_send_with_reply_and_block(DBusConnection* connection, DBusMessage* message,
                                                       int timeout_milliseconds, DBusError* error) {
    return Real<dbus_connection_send_with_reply_and_block>(__func__)(connection, message,
                                                                     timeout_milliseconds, error);
}

DBusMessage* dbus_message_new_method_call(const char* bus_name, const char* path, const char* iface,
                                          const char* method) {
    return Real<dbus_message_new_method_call>(__func__)(bus_name, path, iface, method);
}

void dbus_message_unref(DBusMessage* message) {
    Real<dbus_message_unref>(__func__)(message);
}

void dbus_message_set_no_reply(DBusMessage* message, dbus_bool_t no_reply) {
    Real<dbus_message_set_no_reply>(__func__)(message, no_reply);
}

void dbus_message_iter_init_append(DBusMessage* message, DBusMessageIter* iter) {
    Real<dbus_message_iter_init_append>(__func__)(message, iter);
}

// `value` is the address of the value, so for a string it points to the `const char*`, not to the
// characters.
dbus_bool_t dbus_message_iter_append_basic(DBusMessageIter* iter, int type, const void* value) {
    return Real<dbus_message_iter_append_basic>(__func__)(iter, type, value);
}

dbus_bool_t dbus_message_iter_open_container(DBusMessageIter* iter, int type, const char* contained_signature,
                                             DBusMessageIter* sub) {
    return Real<dbus_message_iter_open_container>(__func__)(iter, type, contained_signature, sub);
}

dbus_bool_t dbus_message_iter_close_container(DBusMessageIter* iter, DBusMessageIter* sub) {
    return Real<dbus_message_iter_close_container>(__func__)(iter, sub);
}

dbus_bool_t dbus_message_append_args_valist(DBusMessage* message, int first_arg_type, va_list args) {
    return Real<dbus_message_append_args_valist>(__func__)(message, first_arg_type, args);
}

dbus_bool_t dbus_message_get_args_valist(DBusMessage* message, DBusError* error, int first_arg_type,
                                         va_list args) {
    return Real<dbus_message_get_args_valist>(__func__)(message, error, first_arg_type, args);
}

// A variadic call cannot be forwarded as it stands: these pass their arguments on to the va_list
// forms.
dbus_bool_t dbus_message_append_args(DBusMessage* message, int first_arg_type, ...) {
    va_list args;
    va_start(args, first_arg_type);
    // Goes through the va_list forwarder above, whose `__func__` names the right symbol. The
    // result is held in `ok` because va_end must run before the return.
    const dbus_bool_t ok = dbus_message_append_args_valist(message, first_arg_type, args);
    va_end(args);
    return ok;
}

// Here the variadic arguments are addresses to be filled in; the va_list carries those same
// pointers, so libdbus writes straight into the caller's variables.
dbus_bool_t dbus_message_get_args(DBusMessage* message, DBusError* error, int first_arg_type, ...) {
    va_list args;
    va_start(args, first_arg_type);
    const dbus_bool_t ok = dbus_message_get_args_valist(message, error, first_arg_type, args);
    va_end(args);
    return ok;
}

}  // extern "C"
