import QtQuick

// A screen whose construction fails: it names a type that does not exist.
Item {
    NoSuchType {}
}
