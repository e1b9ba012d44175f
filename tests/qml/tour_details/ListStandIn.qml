import QtQuick
import QtQuick.Controls

// The page under the details page in these tests, standing in for the tours list.
Page {
    objectName: "listStandIn"
    property real scrolled: 0
}
