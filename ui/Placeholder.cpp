// The widget layer; its classes live beside this file.
