// Returns zero; its source includes and uses nothing from Qt.
int Links()
{
    return 0;
}
