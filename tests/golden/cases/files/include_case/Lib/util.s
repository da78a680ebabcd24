#message "in util"
