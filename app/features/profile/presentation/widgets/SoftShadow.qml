import QtQuick.Controls.Material.impl

// The soft shadow of a card or tile (use as a layer effect).
ElevationEffect {
    elevation: 2
}
