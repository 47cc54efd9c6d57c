// The simulator library; its devices live beside this file.
