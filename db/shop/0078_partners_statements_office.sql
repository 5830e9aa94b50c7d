-- an edit keeps the post's writer
-- Who edited a board post last, apart from its writer: an edit keeps the writer, the writer's branch
-- and so the branch's lists. NULL until the first edit, and for an edit by the built-in login.
ALTER TABLE Board_Board1 ADD COLUMN EditAdminCd integer;
ALTER TABLE Board_Notice ADD COLUMN EditAdminCd integer;
